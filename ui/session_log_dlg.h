#pragma once

#include "ui/language.h"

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

    void setLog(const SessionLog& log, Language language);

signals:
    void saveRequested();

private:
    QTableWidget* m_table;
    QPushButton* m_save;
    QPushButton* m_close = nullptr;
};
