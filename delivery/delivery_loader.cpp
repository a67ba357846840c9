#include "delivery/delivery_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString DeliveryModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" QUORVANE_DELIVERY_MODULE));
}

DeliveryRun* StartDelivery(const QString& modulePath, const quorvane::ConfigPacket& packet,
                           quint16 port, const DeliveryEvents& events, QObject* parent,
                           QString* error)
{
    // The library stays loaded for the rest of the program; later calls only look it up.
    QLibrary module(modulePath);
    const auto start =
        reinterpret_cast<StartDeliveryFunction>(module.resolve(kStartDeliverySymbol));
    if (!start) {
        *error = module.errorString();
        return nullptr;
    }
    return start(packet, port, events, parent);
}
