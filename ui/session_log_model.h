#pragma once

#include "provisioning/session_log.h"

#include <QAbstractTableModel>

namespace quorvane {

class ProvisioningSession;

// The session's records as a table: every device configured since the program started, the rows
// of the Session Log window. It reads the session's records themselves and keeps no copy; a device
// is added at the end as it is configured, so a view draws one new row, not the whole table again.
class SessionLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns of the work sheet's label, its file and row, and the device's address and
    // hardware address.
    static constexpr int kLabelColumn = 1;
    static constexpr int kSheetColumn = 2;
    static constexpr int kRowColumn = 3;
    static constexpr int kDeviceColumn = 4;
    static constexpr int kHardwareColumn = 5;

    explicit SessionLogModel(const ProvisioningSession* session, QObject* parent = nullptr);

    const SessionLog& log() const;
    // The interface language changed: the headers and the translated cells are read again.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const ProvisioningSession* m_session;
    // The records shown so far: a view learns of each new one between beginInsertRows() and
    // endInsertRows(), which the session's signal comes after.
    int m_rows = 0;
};

} // namespace quorvane
