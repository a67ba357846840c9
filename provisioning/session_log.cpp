#include "provisioning/session_log.h"

#include "config/time_zones.h"
#include "provisioning/config_text.h"

#include <QStringList>

namespace quorvane {

namespace {

// A field in quotes when it holds a comma, a quote or a line break; quotes inside are doubled. A
// field a spreadsheet would take for a formula (= + - @ first) starts with ' instead.
QString CsvField(const QString& field)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@");
    const QString text =
        !field.isEmpty() && kFormulaStarts.contains(field.front()) ? '\'' + field : field;
    if (!text.contains(',') && !text.contains('"') && !text.contains('\r') && !text.contains('\n'))
        return text;
    QString quoted = text;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QString CsvRow(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(CsvField(field));
    return quoted.join(',') + "\r\n";
}

// 192.168.1.23/24, or nothing when the device was on none of this PC's networks.
QString LocalAddressText(const std::optional<LocalAddress>& local)
{
    if (!local)
        return {};
    return QStringLiteral("%1/%2").arg(local->address.toString()).arg(local->prefixLength);
}

} // namespace

void SessionLog::append(const ConfiguredDevice& device)
{
    m_rows.append(device);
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

QString SessionLog::CsvHeader()
{
    // "this PC's address" came last, after the first release: older logs have one column fewer.
    return CsvRow({"time", "device address", "interface", "address mode", "address", "prefix",
                   "gateway", "phone count", "this PC's address"});
}

QString SessionLog::CsvRowOf(const ConfiguredDevice& row)
{
    const ConfigRecord& r = row.record;
    const bool isStatic = r.addressMode == AddressMode::Static;
    return CsvRow({IsoTimeWithOffset(row.at), row.device.toString(), row.interfaceName,
                   AddressModeText(r.addressMode), isStatic ? DottedQuadText(r.address) : QString(),
                   isStatic ? QString::number(r.prefixLength) : QString(),
                   isStatic ? DottedQuadText(r.gateway) : QString(), QString::number(r.phoneCount),
                   LocalAddressText(row.via)});
}

QString IsoTimeWithOffset(const QDateTime& time)
{
    return time.toString("yyyy-MM-ddTHH:mm:ss") +
           QString::fromStdString(OffsetText(time.offsetFromUtc()));
}

} // namespace quorvane
