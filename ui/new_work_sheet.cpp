/*
 * Runs one straight path: ask for a file name, build the sheet in memory, write it, then offer to
 * open it. A cancelled dialog or a failed write returns false and leaves savedPath as it was. Once
 * the write succeeds the result is true, whatever happens with the opening.
 */
#include "ui/new_work_sheet.h"

#include "config/work_sheet_template.h"
#include "provisioning/save_file.h"
#include "ui/desktop_opener.h"
#include "ui/file_dialogs.h"
#include "ui/file_error_text.h"
#include "ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace quorvane {

bool NewWorkSheet::create(QWidget* window, const QString& caption, const Profile& example,
                          QString* savedPath)
{
    const QString path = FileDialogs::saveFile(
        window, caption, tr("work-sheet.csv"),
        QCoreApplication::translate("quorvane::MainWindow", "CSV files (*.csv);;All files (*)"));
    // Cancelling is the user's own choice, so it ends without a message, unlike a failed write.
    if (path.isEmpty())
        return false;
    const std::string bytes = workSheetTemplate(example, tr("Shop 1").toStdString());
    SaveFile file(path);
    const QString name = QFileInfo(path).fileName();
    // It holds phone numbers, as a settings file does: readable by its owner only.
    if (!file.replace(QByteArray::fromStdString(bytes), true)) {
        Messages::show(window, tr("Cannot save %1:\n%2").arg(name, fileErrorText(file.error())));
        return false;
    }
    // Set before the question, as the file exists whatever the answer.
    if (savedPath)
        *savedPath = path;
    // The && keeps No quiet: open() is not tried then, so the "No program opened" message needs
    // both a Yes and a failed open.
    if (Messages::confirm(window, tr("The new work sheet %1 is saved, with a column for each "
                                     "setting and one example row.\nOpen it now?")
                                      .arg(name)) &&
        !DesktopOpener::open(QUrl::fromLocalFile(path)))
        Messages::show(window, tr("No program opened %1. Open it in Excel or another spreadsheet "
                                  "and save it as \"CSV UTF-8\".\nIt is the file %2.")
                                   .arg(name, QDir::toNativeSeparators(path)));
    return true;
}

} // namespace quorvane
