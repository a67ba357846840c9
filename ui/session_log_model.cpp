/*
 * Answers a view's questions about the session log from the session's own records, one cell at a
 * time. The constructor counts the records that already exist and then listens to the session: a
 * new record raises m_rows inside an insert, and an updated one has only its hardware address cell
 * read again. data() and headerData() translate at each reading, so after a change of language
 * retranslate() only has to tell the views to ask again.
 */
#include "ui/session_log_model.h"

#include "provisioning/config_text.h"
#include "provisioning/provisioning_session.h"

#include <QCoreApplication>

#include <iterator>

namespace quorvane {

namespace {

// The window's texts belong to the Session Log window in the catalogue.
const char* const kContext = "quorvane::SessionLogWindow";
// A text's place here is its column number, so the order must agree with the k...Column constants
// and the cases in data(). The macro only marks the texts; headerData() translates them.
const char* const kColumns[] = {
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Time"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Label"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Work sheet"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Row"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Device"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Hardware address"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Interface"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Network"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Phone numbers"),
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "Result"),
};
const char* const kConfigured = QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "configured");
const char* const kResent =
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "configured (packet sent again)");
const char* const kNotConfirmed = QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "not confirmed");
const char* const kStaticNetwork =
    QT_TRANSLATE_NOOP("quorvane::SessionLogWindow", "%1/%2, gateway %3");

// What the device was given, as the window's own controls name it: its static address and
// gateway, or DHCP (the same in every language). The console's text is longer.
QString networkCell(const ConfigRecord& record)
{
    if (record.addressMode != AddressMode::Static)
        return QStringLiteral("DHCP");
    return QCoreApplication::translate(kContext, kStaticNetwork)
        .arg(dottedQuadText(record.address), QString::number(record.prefixLength),
             dottedQuadText(record.gateway));
}

} // namespace

SessionLogModel::SessionLogModel(const ProvisioningSession* session, QObject* parent)
    : QAbstractTableModel(parent), m_session(session),
      m_rows(static_cast<int>(session->records().rows().size()))
{
    // The signal carries the new record's index. With three rows shown and record 3 announced, the
    // insert covers rows 3 to 3 and m_rows becomes 4. The count must change between the two calls,
    // as views expect the old one before and the new one after.
    connect(session, &ProvisioningSession::deviceConfigured, this, [this](int record) {
        beginInsertRows({}, m_rows, record);
        m_rows = record + 1;
        endInsertRows();
    });
    connect(session, &ProvisioningSession::deviceUpdated, this, [this](int record) {
        emit dataChanged(index(record, kHardwareColumn), index(record, kHardwareColumn));
    });
}

const SessionLog& SessionLogModel::log() const
{
    return m_session->records();
}

void SessionLogModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // An empty table has no first or last cell to name, so only the headers are announced.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int SessionLogModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : m_rows;
}

int SessionLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(kColumns));
}

QVariant SessionLogModel::data(const QModelIndex& index, int role) const
{
    // The limit is m_rows, not the session's own count, so a record not yet announced to the views
    // gives nothing.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const ConfiguredDevice& device = log().rows()[index.row()];
    switch (index.column()) {
    case 0:
        return device.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case kLabelColumn:
        return device.label;
    case kSheetColumn:
        return device.sheet;
    case kRowColumn: // as the spreadsheet numbers it
        // Without a sheet row the cell is empty rather than "0"; the window keeps the column
        // hidden while its cells are empty.
        return device.sheetRow > 0 ? QString::number(device.sheetRow) : QString();
    case kDeviceColumn:
        return device.device.toString();
    case kHardwareColumn:
        // The flag wins over the address field, whatever that holds.
        return device.hardwareNotConfirmed ? QCoreApplication::translate(kContext, kNotConfirmed)
                                           : device.hardwareAddress;
    case 6:
        return device.interfaceName;
    case 7:
        return networkCell(device.record);
    case 8:
        return QString::number(device.record.phoneCount);
    case 9:
        return QCoreApplication::translate(kContext, device.resent ? kResent : kConfigured);
    default:
        return {};
    }
}

QVariant SessionLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section indexes kColumns directly, so both ends are checked first.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount())
        return {};
    return QCoreApplication::translate(kContext, kColumns[section]);
}

} // namespace quorvane
