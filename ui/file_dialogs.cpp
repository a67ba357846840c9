#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvane {

namespace {
FileDialogs::Hook& TestHook()
{
    static FileDialogs::Hook hook;
    return hook;
}

QString& LastFolder()
{
    static QString folder;
    return folder;
}

QString Chosen(const QString& path)
{
    if (!path.isEmpty())
        LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

QString FileDialogs::titleOf(QString menuText)
{
    menuText.remove(QRegularExpression(QStringLiteral(R"(\(&\w\)|&)")));
    return menuText.remove(QStringLiteral("…"));
}

QString FileDialogs::startFolder()
{
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& filter)
{
    if (TestHook())
        return Chosen(TestHook()(Purpose::Open, QString()));
    return Chosen(QFileDialog::getOpenFileName(parent, caption, startFolder(), filter));
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                              const QString& filter)
{
    if (TestHook())
        return Chosen(TestHook()(Purpose::Save, suggestedName));
    QFileDialog dialog(parent, caption, QDir(startFolder()).filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets the suggested one (.json, .csv, .pdf).
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    return Chosen(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
}

void FileDialogs::setTestHook(Hook hook)
{
    TestHook() = std::move(hook);
}

} // namespace quorvane
