#include "ui/file_dialogs.h"

#include "ui/app_settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvane {

namespace {
FileDialogs::Hook& testHook()
{
    static FileDialogs::Hook hook;
    return hook;
}

// Each kind of dialog keeps its own folder, named by the files it offers first ("*.json" in
// "Quorvane settings (*.json);;All files (*)"): settings files, sheets and logs, reports.
QString folderKind(const QString& filter)
{
    static const QRegularExpression suffix(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = suffix.match(filter);
    return match.hasMatch() ? match.captured(1).toLower() : QStringLiteral("other");
}

QString chosen(const QString& kind, const QString& path)
{
    if (!path.isEmpty())
        AppSettings::setFolder(kind, QFileInfo(path).absolutePath());
    return path;
}

} // namespace

QString FileDialogs::titleOf(QString menuText)
{
    menuText.remove(QRegularExpression(QStringLiteral(R"(\(&\w\)|&)")));
    return menuText.remove(QStringLiteral("…"));
}

QString FileDialogs::startFolder(const QString& filter)
{
    const QString last = AppSettings::folder(folderKind(filter));
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& filter)
{
    const QString kind = folderKind(filter);
    if (testHook())
        return chosen(kind, testHook()(Purpose::Open, QString()));
    return chosen(kind, QFileDialog::getOpenFileName(parent, caption, startFolder(filter), filter));
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                              const QString& filter)
{
    const QString kind = folderKind(filter);
    if (testHook())
        return chosen(kind, testHook()(Purpose::Save, suggestedName));
    QFileDialog dialog(parent, caption, QDir(startFolder(filter)).filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets the suggested one (.json, .csv, .pdf).
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    return chosen(kind,
                  dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
}

void FileDialogs::setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}

} // namespace quorvane
