#pragma once

#include "provisioning/session_log.h"

#include <QAbstractTableModel>

namespace quorvane {

// The session log: every device configured since the program started, and the rows of the
// Session Log window, which shows this model itself. A device is added at the end as it is
// configured, so a view draws one new row, not the whole table again.
class SessionLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns of the work sheet's label and the device's hardware address.
    static constexpr int kLabelColumn = 1;
    static constexpr int kHardwareColumn = 3;

    explicit SessionLogModel(QObject* parent = nullptr);

    const SessionLog& log() const { return m_log; }
    void append(const ConfiguredDevice& device);
    // The packet went again to the last row's device: its row is updated in place.
    void resend(const ConfiguredDevice& device);
    // The hardware address of the device in row, learnt after it was added.
    void setHardwareAddress(int row, const QString& address);
    // The interface language changed: the headers and the translated cells are read again.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    SessionLog m_log;
};

} // namespace quorvane
