#include "ui/session_log_model.h"

#include "provisioning/config_text.h"

#include <iterator>

namespace {

const LanguageText kColumns[] = {
    {"Time", "時間"},
    {"Device", "設備"},
    {"Interface", "介面"},
    {"Network", "網路"},
    {"Phone numbers", "電話號碼"},
    {"Result", "結果"},
};
const LanguageText kConfigured = {"configured", "已設定"};

// The network as the window's own controls name it; the console's text is longer.
QString Network(const quorvane::ConfigRecord& record)
{
    if (record.addressMode != quorvane::AddressMode::Static)
        return QStringLiteral("DHCP");
    return QStringLiteral("%1/%2, gateway %3")
        .arg(DottedQuadText(record.address))
        .arg(record.prefixLength)
        .arg(DottedQuadText(record.gateway));
}

} // namespace

SessionLogModel::SessionLogModel(QObject* parent) : QAbstractTableModel(parent) {}

void SessionLogModel::setRows(const QList<ConfiguredDevice>& rows, Language language)
{
    beginResetModel();
    m_rows = rows;
    m_language = language;
    endResetModel();
}

void SessionLogModel::append(const ConfiguredDevice& device)
{
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(device);
    endInsertRows();
}

int SessionLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SessionLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(kColumns));
}

QVariant SessionLogModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    const ConfiguredDevice& device = m_rows[index.row()];
    switch (index.column()) {
    case 0:
        return device.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 1:
        return device.device.toString();
    case 2:
        return device.interfaceName;
    case 3:
        return Network(device.record);
    case 4:
        return QString::number(device.record.phoneCount);
    case 5:
        return kConfigured.in(m_language);
    default:
        return {};
    }
}

QVariant SessionLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount())
        return {};
    return kColumns[section].in(m_language);
}
