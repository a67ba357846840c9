/*
 * Keeps the configured devices in a list and turns them into CSV text. Header and device rows both
 * go through csvRow(), so quoting and the formula guard are the same in each. csvRowOf() fills its
 * cells by position, so its list and kColumns must be changed together. newFileStart() and
 * csvRowOf() need no log object: a file written row by row with them holds the same bytes as
 * toCsvFile() gives for the same devices.
 */
#include "provisioning/session_log.h"

#include "config/csv.h"
#include "config/time_zones.h"
#include "config/utf8.h"
#include "provisioning/config_text.h"

#include <QStringList>

namespace quorvane {

namespace {

// One CSV record, its cells guarded against formulas: the log is opened in spreadsheets.
QString csvRow(const QStringList& fields)
{
    // csvLine() works on std::string, so the cells pass through UTF-8 on the way in and the
    // finished line is read back from it.
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(fields.size()));
    for (const QString& field : fields)
        cells.push_back(field.toStdString());
    return QString::fromStdString(csvLine(cells, CsvGuard::Formulas));
}

// 192.168.1.23/24, or nothing when the device was on none of this PC's networks.
QString localAddressText(const std::optional<LocalAddress>& local)
{
    // The empty text still fills a cell, which keeps the columns after it in place.
    if (!local)
        return {};
    return QStringLiteral("%1/%2").arg(local->address.toString()).arg(local->prefixLength);
}

// Columns are only ever added at the end: "this PC's address" after the first release, the work
// sheet's label and the hardware address after the second, the sheet's row and "resent" after
// the third, the sheet's file name after the fourth.
const QStringList kColumns{"time",
                           "device address",
                           "interface",
                           "address mode",
                           "address",
                           "prefix",
                           "gateway",
                           "phone count",
                           "this PC's address",
                           "label",
                           "hardware address",
                           "sheet row",
                           "resent",
                           "sheet"};
// How many of kColumns an older log had: 8 ends with "phone count", 9 with "this PC's address", 11
// with "hardware address", 13 with "resent". A column inserted or moved before these ends would
// change the older headers built from them, and logs that carry those headers would no longer
// match.
const int kFirstReleaseColumns = 8;
const int kSecondReleaseColumns = 9;
const int kThirdReleaseColumns = 11;
const int kFourthReleaseColumns = 13;

} // namespace

void SessionLog::append(const ConfiguredDevice& device)
{
    m_rows.append(device);
}

// A resent packet's row takes the place of the device's earlier one.
void SessionLog::resend(const ConfiguredDevice& device)
{
    // last() may not be called on an empty list, so a resend without an earlier row is added as a
    // new one. Otherwise the last row is overwritten whole, its hardware address included, without
    // comparing devices: call this before another device is appended.
    if (m_rows.isEmpty())
        m_rows.append(device);
    else
        m_rows.last() = device;
}

void SessionLog::setHardwareAddress(qsizetype row, const QString& address)
{
    // A row number outside the list is ignored.
    if (row >= 0 && row < m_rows.size())
        m_rows[row].hardwareAddress = address;
}

bool SessionLog::isEmpty() const
{
    return m_rows.isEmpty();
}

const QList<ConfiguredDevice>& SessionLog::rows() const
{
    return m_rows;
}

QString SessionLog::toCsv() const
{
    QString csv = csvHeader();
    for (const ConfiguredDevice& row : m_rows)
        csv += csvRowOf(row);
    return csv;
}

QByteArray SessionLog::toCsvFile() const
{
    // The rows are gathered without toCsv(), whose header would come a second time after the one
    // in newFileStart().
    QString rows;
    for (const ConfiguredDevice& row : m_rows)
        rows += csvRowOf(row);
    return newFileStart() + rows.toUtf8();
}

QByteArray SessionLog::newFileStart()
{
    return QByteArray(kUtf8ByteOrderMark.data(),
                      static_cast<qsizetype>(kUtf8ByteOrderMark.size())) +
           csvHeader().toUtf8();
}

QString SessionLog::csvHeader()
{
    return csvRow(kColumns);
}

QStringList SessionLog::olderCsvHeaders()
{
    // Built by the same csvRow() as today's header, so they compare as whole lines, quoting and
    // line end included.
    return {csvRow(kColumns.mid(0, kFourthReleaseColumns)),
            csvRow(kColumns.mid(0, kThirdReleaseColumns)),
            csvRow(kColumns.mid(0, kSecondReleaseColumns)),
            csvRow(kColumns.mid(0, kFirstReleaseColumns))};
}

QString SessionLog::csvRowOf(const ConfiguredDevice& row)
{
    const ConfigRecord& r = row.record;
    // With any other mode the address, prefix and gateway cells stay empty, whatever the record
    // holds in them.
    const bool isStatic = r.addressMode == AddressMode::Static;
    const QStringList fields{isoTimeWithOffset(row.at),
                             row.device.toString(),
                             row.interfaceName,
                             addressModeText(r.addressMode),
                             isStatic ? dottedQuadText(r.address) : QString(),
                             isStatic ? QString::number(r.prefixLength) : QString(),
                             isStatic ? dottedQuadText(r.gateway) : QString(),
                             QString::number(r.phoneCount),
                             localAddressText(row.via),
                             row.label,
                             row.hardwareNotConfirmed ? QStringLiteral("not confirmed")
                                                      : row.hardwareAddress,
                             row.sheetRow > 0 ? QString::number(row.sheetRow) : QString(),
                             row.resent ? QStringLiteral("resent") : QString(),
                             row.sheet};
    return csvRow(fields);
}

QString isoTimeWithOffset(const QDateTime& time)
{
    // Both halves come from the same QDateTime, so the clock time and its offset agree: an offset
    // of 28800 seconds goes with the local time as +08:00.
    return time.toString("yyyy-MM-ddTHH:mm:ss") +
           QString::fromStdString(offsetText(time.offsetFromUtc()));
}

} // namespace quorvane
