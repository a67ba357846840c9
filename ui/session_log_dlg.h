#pragma once

#include <QDialog>

class SessionLog;
class QPushButton;
class QTableWidget;

// The devices configured since the program started, one row each; opened from the File menu and
// kept up to date while it is open. Its Save button saves the log as the File menu does.
class SessionLogDlg : public QDialog {
    Q_OBJECT
public:
    explicit SessionLogDlg(QWidget* parent = nullptr);

    void setLog(const SessionLog& log);

protected:
    void changeEvent(QEvent* event) override;

signals:
    void saveRequested();

private:
    void retranslate();

    QTableWidget* m_table;
    QPushButton* m_save;
    QPushButton* m_close = nullptr;
    const SessionLog* m_log = nullptr; // the log shown, kept by the main window
};
