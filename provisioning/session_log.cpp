#include "provisioning/session_log.h"

#include "provisioning/config_text.h"

#include <QStringList>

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

} // namespace

void SessionLog::append(const ConfiguredDevice& device)
{
    m_rows.append(device);
}

void SessionLog::clear()
{
    m_rows.clear();
}

bool SessionLog::isEmpty() const
{
    return m_rows.isEmpty();
}

const QList<ConfiguredDevice>& SessionLog::rows() const
{
    return m_rows;
}

QString SessionLog::ToCsv() const
{
    QString csv = CsvHeader();
    for (const ConfiguredDevice& row : m_rows)
        csv += CsvRowOf(row);
    return csv;
}

QString SessionLog::CsvHeader()
{
    return CsvRow({"time", "device address", "interface", "address mode", "address", "prefix",
                   "gateway", "phone count", "result"});
}

QString SessionLog::CsvRowOf(const ConfiguredDevice& row)
{
    const quorvane::ConfigRecord& r = row.record;
    const bool isStatic = r.addressMode == quorvane::AddressMode::Static;
    return CsvRow({IsoTimeWithOffset(row.at), row.device.toString(), row.interfaceName,
                   isStatic ? "static" : "dhcp", isStatic ? DottedQuad(r.address) : QString(),
                   isStatic ? QString::number(r.prefixLength) : QString(),
                   isStatic ? DottedQuad(r.gateway) : QString(), QString::number(r.phoneCount),
                   "configured"});
}

QString IsoTimeWithOffset(const QDateTime& time)
{
    const int offset = time.offsetFromUtc();
    const int magnitude = qAbs(offset);
    return time.toString("yyyy-MM-ddTHH:mm:ss") + QStringLiteral("%1%2:%3")
                                                      .arg(offset < 0 ? '-' : '+')
                                                      .arg(magnitude / 3600, 2, 10, QChar('0'))
                                                      .arg(magnitude / 60 % 60, 2, 10, QChar('0'));
}
