#pragma once

#include "provisioning/configured_device.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane {

// The record an installer hands the customer: when, from which PC and from which work sheet, and
// what each device was given (its label, addresses, network settings and phone numbers). Made in
// the interface language as an A4 PDF.
class ReportDocument {
    Q_DECLARE_TR_FUNCTIONS(quorvane::ReportDocument)
public:
    // Made now, on this PC as its host name and network addresses are now.
    explicit ReportDocument(const QList<ConfiguredDevice>& devices);

    void setSheetFile(const QString& name) { m_sheetFile = name; }
    void setCreated(const QDateTime& at) { m_created = at; }
    void setThisPc(const QString& hostName, const QStringList& addresses);

    // The report as rich text, and laid out on A4 pages.
    QString html() const;
    QByteArray toPdf() const;

private:
    QList<ConfiguredDevice> m_devices;
    QString m_sheetFile;
    QDateTime m_created;
    QString m_hostName;
    QStringList m_addresses;
};

} // namespace quorvane
