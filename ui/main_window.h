#pragma once

#include "config/config_packet.h"

#include <QMainWindow>

#include <chrono>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace quorvane {

class FileActions;
class LanguageButtons;
class ProvisioningSession;
class RecordsSaver;
class SessionLogModel;
class SessionLogWindow;
class SettingsForm;
class StatusView;
class UserGuide;

// The main window: shows the provisioning session and lets the user drive it. The settings form
// under a menu bar, with Set Config and Stop, the language buttons and the help buttons, the
// check box for several devices and the status line, in the arrangement its users know. Enter and
// Esc do nothing; only a close request ends it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // devicePort is where the device's announcement is awaited; 0 waits on a port the system
    // picks, which the status line names. timeUnit is how long one of the window's seconds
    // lasts (the running time, the hint after 15 s, the hold-off between devices). Tests pass
    // port 0 and a short second.
    explicit MainWindow(quint16 devicePort = kDevicePort,
                        std::chrono::milliseconds timeUnit = std::chrono::seconds(1),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    ProvisioningSession* session() const { return m_session; }
    // Opens settings files and work sheets given on the command line, as if dropped on the window.
    void openFiles(const QStringList& paths);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QMenuBar* createMenuBar();
    void createControls(QWidget* page);
    void chainTabOrder();
    void retranslate();
    void layOut();
    void updateControls();
    void onSetConfigClicked();
    void showLogWindow();
    void onAbout();
    void onConfigModeHelp();

    ProvisioningSession* m_session;
    SessionLogModel* m_log;
    RecordsSaver* m_saver;
    SettingsForm* m_settings;
    StatusView* m_status;
    FileActions* m_fileActions = nullptr;
    SessionLogWindow* m_logWindow = nullptr;
    QCheckBox* m_several = nullptr;
    QPushButton* m_setConfig = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_configMode = nullptr;
    LanguageButtons* m_languages = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_hint = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_newJob = nullptr;
    QAction* m_saveReport = nullptr;
    QAction* m_showLog = nullptr;
    QAction* m_saveLog = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_configModeItem = nullptr;
    QAction* m_cidrItem = nullptr;
    QAction* m_aboutItem = nullptr;
    QAction* m_aboutEntry = nullptr; // the context menu's, where there is no system menu
    // A habit of a desktop tool: the user guide, on F1.
    UserGuide* m_guide = nullptr;
    QAction* m_userGuideItem = nullptr;
    bool m_shown = false;
};

} // namespace quorvane
