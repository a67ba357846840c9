#pragma once

#include "provisioning/configured_device.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the Session Log window: a device is added at the end as it is configured, so the
// view draws one new row, not the whole table again.
class SessionLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SessionLogModel(QObject* parent = nullptr);

    void setRows(const QList<quorvane::ConfiguredDevice>& rows);
    void append(const quorvane::ConfiguredDevice& device);
    // The interface language changed: the headers and the translated cells are read again.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<quorvane::ConfiguredDevice> m_rows;
};
