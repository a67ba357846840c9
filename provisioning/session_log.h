#pragma once

#include "provisioning/configured_device.h"

#include <QList>
#include <QString>

namespace quorvane {

// The devices configured in one session, in order, and their CSV form.
class SessionLog {
public:
    void append(const ConfiguredDevice& device);
    // The packet went again to the device of the last row (device.resent): its row is replaced.
    void resend(const ConfiguredDevice& device);
    // A device's hardware address, learnt a moment after its row was added.
    void setHardwareAddress(qsizetype row, const QString& address);
    bool isEmpty() const;
    const QList<ConfiguredDevice>& rows() const;

    // A header row, then one row per device: RFC 4180 quoting, CRLF line ends, times in ISO 8601
    // with their UTC offset. Phone numbers are personal data: only their count is in it. Saved as
    // UTF-8.
    QString toCsv() const;
    // The log as a file holds it: newFileStart(), then the rows.
    QByteArray toCsvFile() const;
    // How a log file begins: a UTF-8 byte order mark, so that Excel reads the file as UTF-8 and
    // not in the system's code page, then the header row.
    static QByteArray newFileStart();
    // Its parts, for a log written a row at a time: the header row and one device's row.
    static QString csvHeader();
    static QString csvRowOf(const ConfiguredDevice& device);
    // The header rows earlier versions wrote, newest first; their columns are the first ones of
    // today's, so LogFile::open rewrites a log of theirs under today's header before adding to it.
    static QStringList olderCsvHeaders();

private:
    QList<ConfiguredDevice> m_rows;
};

// 2026-12-14T10:41:07+08:00: the time as it was shown, with its offset from UTC.
QString isoTimeWithOffset(const QDateTime& time);

} // namespace quorvane
