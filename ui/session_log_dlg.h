#pragma once

#include <QDialog>

namespace quorvane {
class SessionLog;
struct ConfiguredDevice;
} // namespace quorvane

class SessionLogModel;
class QPushButton;
class QTableView;

// The devices configured since the program started, one row each; opened from the File menu and
// kept up to date while it is open. Its Save button saves the log as the File menu does. It
// follows the interface language while open.
class SessionLogDlg : public QDialog {
    Q_OBJECT
public:
    explicit SessionLogDlg(QWidget* parent = nullptr);

    // Shows the whole log anew.
    void setLog(const quorvane::SessionLog& log);
    // Adds the device just configured as the last row.
    void append(const quorvane::ConfiguredDevice& device);

signals:
    void saveRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fitWidth();

    SessionLogModel* m_model;
    QTableView* m_table;
    QPushButton* m_save;
    QPushButton* m_close = nullptr;
};
