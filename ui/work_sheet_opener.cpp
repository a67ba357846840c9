#include "ui/work_sheet_opener.h"

#include "provisioning/provisioning_session.h"
#include "provisioning/work_sheet_file.h"
#include "ui/app_settings.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/object_names.h"
#include "ui/settings_form.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QInputDialog>

namespace quorvane {

WorkSheetOpener::WorkSheetOpener(ProvisioningSession* session, SettingsForm* form,
                                 QCheckBox* several, QWidget* window)
    : QObject(window), m_session(session), m_form(form), m_several(several), m_window(window)
{
    // However the sheet is closed (Close Work Sheet, New Job), the form gets its own values back.
    connect(m_session, &ProvisioningSession::sheetChanged, this, [this] {
        if (m_session->hasSheet() || !m_ownValues)
            return;
        m_form->showFormValues(*m_ownValues);
        m_several->setChecked(m_ownSeveral);
        m_ownValues.reset();
    });
}

// The rows take the form's own values for the cells they leave empty, so those must be sendable;
// a sheet opened over another takes what the first one took. A sheet that cannot be used changes
// nothing.
void WorkSheetOpener::open(const QString& title)
{
    const QString path =
        FileDialogs::openFile(m_window, title, tr("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

// Reads and checks a work sheet whole; its rows take the form's own values for the cells they
// leave empty, so those must be sendable. A sheet that cannot be used changes nothing.
void WorkSheetOpener::openFile(const QString& path)
{
    const std::optional<Profile> base =
        m_session->hasSheet() ? m_session->sheetBase() : m_form->takeProfile();
    if (!base)
        return;
    WorkSheetFile file = readWorkSheetFile(path, *base);
    const QString name = QFileInfo(path).fileName();
    file.fileName = name;
    if (!file.accepted()) {
        Messages::show(m_window, file.refusalText());
        return;
    }
    if (!m_session->hasSheet()) {
        m_ownValues = m_form->formValues();
        m_ownSeveral = m_several->isChecked();
    }
    // A sheet is for one device after another; the user may still take them one at a time.
    m_several->setChecked(true);
    m_session->openSheet(name, file.sheet.rows, *base);
    AppSettings::addRecentFile(path);
}

// Asks for the row as the spreadsheet numbers it; the next device gets the first row on it or
// after it.
void WorkSheetOpener::startAtRow(const QString& title)
{
    const std::vector<WorkSheetRow>* rows = m_session->sheetRows();
    if (!rows || rows->empty())
        return;
    const int first = rows->front().row;
    const int last = rows->back().row;
    const WorkSheetRow* next = m_session->nextRow();
    QInputDialog dialog(m_window);
    dialog.setObjectName(QLatin1String(ObjectNames::kStartAtRowAction));
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(tr("Row the next device gets, as the spreadsheet numbers it (%1 to %2):")
                            .arg(first)
                            .arg(last));
    dialog.setIntRange(first, last);
    dialog.setIntValue(next ? next->row : last);
    if (dialog.exec() == QDialog::Accepted)
        m_session->startAtSpreadsheetRow(dialog.intValue());
}

} // namespace quorvane
