#pragma once

#include "config/config_packet.h"
#include "config/form_conversion.h"
#include "config/profile.h"

#include <QDialog>

#include <chrono>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace quorvane {

class FileOpener;
class PhoneListEditor;
class RecentFilesMenu;
class RunController;
class SettingsForm;
class UserGuide;

// The main window: the settings form, the phone-list editor and the run controller under a menu
// bar, with Set Config and Stop, the language buttons and the help buttons. It keeps the layout
// of the original tool that users know. Enter and Esc do nothing; only a close request ends it.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    // devicePort is where the device's announcement is awaited; 0 waits on a port the system
    // picks, which the status line names. timeUnit is how long one of the window's seconds
    // lasts. Tests pass port 0 and a short second.
    explicit MainWindow(quint16 devicePort = quorvane::kDevicePort,
                        std::chrono::milliseconds timeUnit = std::chrono::seconds(1),
                        QWidget* parent = nullptr);

    // Opens settings files and work sheets given on the command line, as if dropped on the window.
    void openFiles(const QStringList& paths);

    // Enter and Esc would end a dialog through these.
    void accept() override {}
    void reject() override {}

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QMenuBar* createMenuBar();
    QWidget* createPage();
    void retranslate();
    void layOut();
    void updateControls();
    void onSetConfigClicked();
    void onStopClicked();
    void onOpenSettings();
    void onSaveSettings();
    void onOpenWorkSheet();
    void openSettingsFile(const QString& path);
    void openWorkSheetFile(const QString& path);
    void onNewWorkSheet();
    void onCloseWorkSheet();
    void onStartAtRow();
    void showSheetRow();
    void onAbout();
    void onConfigModeHelp();

    PhoneListEditor* m_phones;
    SettingsForm* m_settings;
    RunController* m_run;
    QPushButton* m_setConfig = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_configMode = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_hint = nullptr;
    QCheckBox* m_several = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_openSettings = nullptr;
    QAction* m_saveSettings = nullptr;
    QAction* m_openSheet = nullptr;
    QAction* m_closeSheet = nullptr;
    QAction* m_skipRow = nullptr;
    QAction* m_startAtRow = nullptr;
    QAction* m_saveReport = nullptr;
    QAction* m_showLog = nullptr;
    QAction* m_saveLog = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_configModeItem = nullptr;
    QAction* m_cidrItem = nullptr;
    QAction* m_aboutItem = nullptr;
    QAction* m_aboutEntry = nullptr; // the context menu's, where there is no system menu
    // Habits of a desktop tool: the user guide (F1), a new sheet, the files remembered and given.
    UserGuide* m_guide = nullptr;
    QAction* m_userGuideItem = nullptr;
    QAction* m_newSheet = nullptr;
    RecentFilesMenu* m_recent = nullptr;
    FileOpener* m_files = nullptr;
    bool m_shown = false;
    // While a work sheet is open: the form's own values, which fill the cells its rows leave
    // empty and come back when it is closed, and whether several devices were chosen.
    std::optional<quorvane::FormValues> m_ownValues;
    std::optional<quorvane::Profile> m_sheetBase;
    bool m_ownSeveral = false;
};

} // namespace quorvane
