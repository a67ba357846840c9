#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace quorvane {

class SessionLogModel;

// The devices configured since the program started, one row each; opened from the File menu. It
// shows the session log's own model, so a device configured while it is open appears at once. Its
// Save button saves the log as the File menu does. It follows the interface language while open.
class SessionLogWindow : public QDialog {
    Q_OBJECT
public:
    SessionLogWindow(SessionLogModel* log, QWidget* parent = nullptr);

signals:
    void saveRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void onRowsInserted(int first, int last);
    void growColumns(int first, int last);
    bool showFilledColumns(int first, int last);
    void fitWidth();

    SessionLogModel* m_model;
    QTableView* m_table;
    QPushButton* m_save;
    QPushButton* m_close = nullptr;
    bool m_followLog = true;
};

} // namespace quorvane
