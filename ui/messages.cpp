#include "ui/messages.h"

#include "ui/app_info.h"

#include <QMessageBox>

namespace {
Messages::Hook& TestHook()
{
    static Messages::Hook hook;
    return hook;
}
} // namespace

void Messages::show(QWidget* parent, const QString& text)
{
    if (TestHook()) {
        TestHook()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void Messages::setTestHook(Hook hook)
{
    TestHook() = std::move(hook);
}
