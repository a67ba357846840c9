#include "ui/file_actions.h"

#include "provisioning/provisioning_session.h"
#include "ui/app_settings.h"
#include "ui/file_dialogs.h"
#include "ui/file_opener.h"
#include "ui/new_work_sheet.h"
#include "ui/object_names.h"
#include "ui/recent_files.h"
#include "ui/settings_form.h"
#include "ui/work_sheet_opener.h"

#include <QAction>
#include <QMenu>

namespace quorvane {

FileActions::FileActions(ProvisioningSession* session, SettingsForm* form, QCheckBox* several,
                         QMenu* menu, QWidget* window)
    : QObject(window), m_session(session), m_form(form), m_window(window),
      m_sheets(new WorkSheetOpener(session, form, several, window))
{
    m_openSettings = menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                     &FileActions::openSettings);
    m_saveSettings = menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                     &FileActions::saveSettings);
    m_recent = new RecentFilesMenu(window);
    menu->addMenu(m_recent);
    menu->addSeparator();
    m_newSheet = menu->addAction(QString(), this, &FileActions::newWorkSheet);
    m_openSheet = menu->addAction(
        QString(), this, [this] { m_sheets->open(FileDialogs::titleOf(m_openSheet->text())); });
    m_skipRow = menu->addAction(QString(), session, &ProvisioningSession::skipRow);
    m_startAtRow = menu->addAction(QString(), this, [this] {
        m_sheets->startAtRow(FileDialogs::titleOf(m_startAtRow->text()));
    });
    // The session's sheetChanged has the window set what is usable then, and gives the form its
    // own values back.
    m_closeSheet = menu->addAction(QString(), session, &ProvisioningSession::closeSheet);
    // Named for tests and accessibility tools; readers announce each entry's text.
    m_newSheet->setObjectName(QLatin1String(ObjectNames::kNewWorkSheetAction));
    m_openSheet->setObjectName(QLatin1String(ObjectNames::kOpenWorkSheetAction));
    m_skipRow->setObjectName(QLatin1String(ObjectNames::kSkipRowAction));
    m_startAtRow->setObjectName(QLatin1String(ObjectNames::kStartAtRowAction));
    m_closeSheet->setObjectName(QLatin1String(ObjectNames::kCloseWorkSheetAction));

    // Files dropped on the window or chosen from Open Recent open as the menu entries open them.
    m_files = new FileOpener(
        window, m_openSettings, [this](const QString& path) { openSettingsFile(path); },
        m_openSheet, [this](const QString& path) { m_sheets->openFile(path); });
    connect(m_recent, &RecentFilesMenu::fileChosen, m_files, &FileOpener::open);
}

void FileActions::retranslate()
{
    m_openSettings->setText(tr("&Open Settings…"));
    m_saveSettings->setText(tr("&Save Settings As…"));
    m_newSheet->setText(tr("&New Work Sheet…"));
    m_openSheet->setText(tr("Open &Work Sheet…"));
    m_skipRow->setText(tr("Skip &Row"));
    m_startAtRow->setText(tr("S&tart at Row…"));
    m_closeSheet->setText(tr("&Close Work Sheet"));
}

void FileActions::setStates(const States& states)
{
    m_openSettings->setEnabled(states.settingsFiles);
    m_saveSettings->setEnabled(states.settingsFiles);
    m_openSheet->setEnabled(states.openSheet);
    m_skipRow->setEnabled(states.skipRow);
    m_startAtRow->setEnabled(states.startAtRow);
    m_closeSheet->setEnabled(states.closeSheet);
}

void FileActions::openFiles(const QStringList& paths)
{
    m_files->openAll(paths);
}

void FileActions::openSettings()
{
    const QString name = m_form->openSettingsFile(FileDialogs::titleOf(m_openSettings->text()));
    if (!name.isEmpty())
        emit settingsFileUsed(name, false);
}

void FileActions::openSettingsFile(const QString& path)
{
    const QString name = m_form->openSettingsFileAt(path);
    if (!name.isEmpty())
        emit settingsFileUsed(name, false);
}

void FileActions::saveSettings()
{
    const QString name = m_form->saveSettingsFile(FileDialogs::titleOf(m_saveSettings->text()));
    if (!name.isEmpty())
        emit settingsFileUsed(name, true);
}

// A new sheet whose example row holds what Set Config would send now.
void FileActions::newWorkSheet()
{
    const std::optional<Profile> example =
        m_session->hasSheet() ? m_session->sheetBase() : m_form->takeProfile();
    QString path;
    if (example &&
        NewWorkSheet::create(m_window, FileDialogs::titleOf(m_newSheet->text()), *example, &path))
        AppSettings::addRecentFile(path);
}

} // namespace quorvane
