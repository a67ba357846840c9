#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QMenu;
class QWidget;

namespace quorvane {

class FileOpener;
class ProvisioningSession;
class RecentFilesMenu;
class SettingsForm;
class WorkSheetOpener;

// The File menu's entries for the files a job starts from: Open Settings, Save Settings As and
// Open Recent, then New Work Sheet, Open Work Sheet, Skip Row, Start at Row and Close Work Sheet.
// Files the window is given (on the command line or dropped on it) and those chosen from Open
// Recent open as these entries open them. Which entries may be used is the window's to say.
class FileActions : public QObject {
    Q_OBJECT
public:
    // Which entries may be used now.
    struct States {
        bool settingsFiles = false; // Open Settings and Save Settings As
        bool openSheet = false;
        bool skipRow = false;
        bool startAtRow = false;
        bool closeSheet = false;
    };

    // Adds the entries to menu. several is the window's check box for several devices, which a
    // work sheet sets while it is open; window is where the dialogs and messages go.
    FileActions(ProvisioningSession* session, SettingsForm* form, QCheckBox* several, QMenu* menu,
                QWidget* window);

    void retranslate();
    void setStates(const States& states);
    // Opens settings files and work sheets, as if dropped on the window.
    void openFiles(const QStringList& paths);

signals:
    // A settings file was opened, or saved (saved); name is its file name.
    void settingsFileUsed(const QString& name, bool saved);

private:
    void openSettings();
    void openSettingsFile(const QString& path);
    void saveSettings();
    void newWorkSheet();

    ProvisioningSession* m_session;
    SettingsForm* m_form;
    QWidget* m_window;
    WorkSheetOpener* m_sheets;
    QAction* m_openSettings = nullptr;
    QAction* m_saveSettings = nullptr;
    RecentFilesMenu* m_recent = nullptr;
    QAction* m_newSheet = nullptr;
    QAction* m_openSheet = nullptr;
    QAction* m_skipRow = nullptr;
    QAction* m_startAtRow = nullptr;
    QAction* m_closeSheet = nullptr;
    FileOpener* m_files = nullptr;
};

} // namespace quorvane
