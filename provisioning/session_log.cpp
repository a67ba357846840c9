#include "provisioning/session_log.h"

#include "config/csv.h"
#include "config/time_zones.h"
#include "config/utf8.h"
#include "provisioning/config_text.h"

#include <QStringList>

namespace quorvane {

namespace {

// One CSV record (see csvLine: quoting, the formula guard, CR LF).
QString CsvRow(const QStringList& fields)
{
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(fields.size()));
    for (const QString& field : fields)
        cells.push_back(field.toStdString());
    return QString::fromStdString(csvLine(cells));
}

// 192.168.1.23/24, or nothing when the device was on none of this PC's networks.
QString LocalAddressText(const std::optional<LocalAddress>& local)
{
    if (!local)
        return {};
    return QStringLiteral("%1/%2").arg(local->address.toString()).arg(local->prefixLength);
}

// Columns are only ever added at the end: "this PC's address" after the first release, the work
// sheet's label and the hardware address after the second, the sheet's row and "resent" after
// the third.
const QStringList kColumns{"time",         "device address",   "interface",
                           "address mode", "address",          "prefix",
                           "gateway",      "phone count",      "this PC's address",
                           "label",        "hardware address", "sheet row",
                           "resent"};
const int kFirstReleaseColumns = 8;
const int kSecondReleaseColumns = 9;
const int kThirdReleaseColumns = 11;

} // namespace

void SessionLog::append(const ConfiguredDevice& device)
{
    m_rows.append(device);
}

// A resent packet's row takes the place of the device's earlier one.
void SessionLog::resend(const ConfiguredDevice& device)
{
    if (m_rows.isEmpty())
        m_rows.append(device);
    else
        m_rows.last() = device;
}

void SessionLog::setHardwareAddress(qsizetype row, const QString& address)
{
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
    QString csv = CsvHeader();
    for (const ConfiguredDevice& row : m_rows)
        csv += CsvRowOf(row);
    return csv;
}

QByteArray SessionLog::toCsvFile() const
{
    QString rows;
    for (const ConfiguredDevice& row : m_rows)
        rows += CsvRowOf(row);
    return NewFileStart() + rows.toUtf8();
}

QByteArray SessionLog::NewFileStart()
{
    return QByteArray(kUtf8ByteOrderMark.data(),
                      static_cast<qsizetype>(kUtf8ByteOrderMark.size())) +
           CsvHeader().toUtf8();
}

QString SessionLog::CsvHeader()
{
    return CsvRow(kColumns);
}

QStringList SessionLog::OlderCsvHeaders()
{
    return {CsvRow(kColumns.mid(0, kThirdReleaseColumns)),
            CsvRow(kColumns.mid(0, kSecondReleaseColumns)),
            CsvRow(kColumns.mid(0, kFirstReleaseColumns))};
}

QString SessionLog::CsvRowOf(const ConfiguredDevice& row)
{
    return CsvRowOf(row, kColumns.size());
}

QString SessionLog::CsvRowOf(const ConfiguredDevice& row, int columns)
{
    const ConfigRecord& r = row.record;
    const bool isStatic = r.addressMode == AddressMode::Static;
    const QStringList fields{IsoTimeWithOffset(row.at),
                             row.device.toString(),
                             row.interfaceName,
                             AddressModeText(r.addressMode),
                             isStatic ? DottedQuadText(r.address) : QString(),
                             isStatic ? QString::number(r.prefixLength) : QString(),
                             isStatic ? DottedQuadText(r.gateway) : QString(),
                             QString::number(r.phoneCount),
                             LocalAddressText(row.via),
                             row.label,
                             row.hardwareNotConfirmed ? QStringLiteral("not confirmed")
                                                      : row.hardwareAddress,
                             row.sheetRow > 0 ? QString::number(row.sheetRow) : QString(),
                             row.resent ? QStringLiteral("resent") : QString()};
    return CsvRow(fields.mid(0, columns));
}

QString IsoTimeWithOffset(const QDateTime& time)
{
    return time.toString("yyyy-MM-ddTHH:mm:ss") +
           QString::fromStdString(OffsetText(time.offsetFromUtc()));
}

} // namespace quorvane
