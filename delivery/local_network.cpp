#include "delivery/local_network.h"

#include "config/ipv4.h"

#include <QNetworkInterface>
#include <QStandardPaths>

#include <functional>

namespace {

std::optional<quint32> Ipv4(const QHostAddress& address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

// Prefix lengths outside 1..32 are unknown or meaningless; callers skip them.
bool IsValidPrefix(int prefixLength)
{
    return prefixLength >= 1 && prefixLength <= 32;
}

QStringList Commands(quint16 port, const std::function<bool(const QString&)>& present)
{
#ifdef Q_OS_WIN
    Q_UNUSED(port);
    Q_UNUSED(present);
    return {};
#else
    QStringList commands;
    if (present(QStringLiteral("ufw")))
        commands.append(QStringLiteral("sudo ufw allow %1/udp").arg(port));
    if (present(QStringLiteral("firewall-cmd")))
        commands.append(QStringLiteral("sudo firewall-cmd --add-port=%1/udp").arg(port));
    return commands;
#endif
}

} // namespace

QList<LocalAddress> LocalIpv4Addresses()
{
    QList<LocalAddress> local;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            local.append({interface.humanReadableName(), interface.index(), entry.ip(),
                          entry.prefixLength(), flags.testFlag(QNetworkInterface::IsLoopBack)});
        }
    }
    return local;
}

QList<LocalAddress> AddressesToShow(const QList<LocalAddress>& local)
{
    QList<LocalAddress> shown;
    for (const LocalAddress& entry : local) {
        if (!entry.loopback)
            shown.append(entry);
    }
    return shown.isEmpty() ? local : shown;
}

bool IsAnswerableSource(const QHostAddress& source, const QList<LocalAddress>& local)
{
    const std::optional<quint32> ip = Ipv4(source);
    if (!ip || *ip == 0 || *ip == 0xFFFFFFFFu || (*ip >> 28) == 0xE) // 0xE: 224.0.0.0/4
        return false;
    for (const LocalAddress& entry : local) {
        const std::optional<quint32> own = Ipv4(entry.address);
        // /31 and /32 subnets have no broadcast address.
        if (!own || !IsValidPrefix(entry.prefixLength) || entry.prefixLength > 30)
            continue;
        if (*ip == (*own | ~quorvane::PrefixMask(entry.prefixLength)))
            return false;
    }
    return true;
}

std::optional<LocalAddress> LocalNetworkOf(const QHostAddress& device,
                                           const QList<LocalAddress>& local,
                                           int arrivalInterfaceIndex)
{
    const std::optional<quint32> ip = Ipv4(device);
    if (!ip)
        return std::nullopt;
    std::optional<LocalAddress> best;
    for (const LocalAddress& entry : local) {
        if (arrivalInterfaceIndex != 0 && entry.interfaceIndex != arrivalInterfaceIndex)
            continue;
        const std::optional<quint32> own = Ipv4(entry.address);
        if (!own || !IsValidPrefix(entry.prefixLength))
            continue;
        if (((*ip ^ *own) & quorvane::PrefixMask(entry.prefixLength)) != 0)
            continue;
        if (!best || entry.prefixLength > best->prefixLength)
            best = entry;
    }
    return best;
}

QStringList FirewallCommands(quint16 port)
{
    const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
    return Commands(port, [&sbin](const QString& tool) {
        return !QStandardPaths::findExecutable(tool).isEmpty() ||
               !QStandardPaths::findExecutable(tool, sbin).isEmpty();
    });
}

QStringList FirewallCommands(quint16 port, const QStringList& directories)
{
    return Commands(port, [&directories](const QString& tool) {
        return !directories.isEmpty() &&
               !QStandardPaths::findExecutable(tool, directories).isEmpty();
    });
}
