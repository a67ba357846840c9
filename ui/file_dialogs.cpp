#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace quorvane {

namespace {
FileDialogs::Hook& TestHook()
{
    static FileDialogs::Hook hook;
    return hook;
}
} // namespace

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& filter)
{
    if (TestHook())
        return TestHook()(Purpose::Open, QString());
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                              const QString& filter)
{
    if (TestHook())
        return TestHook()(Purpose::Save, suggestedName);
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

void FileDialogs::setTestHook(Hook hook)
{
    TestHook() = std::move(hook);
}

} // namespace quorvane
