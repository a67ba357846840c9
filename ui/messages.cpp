#include "ui/messages.h"

#include "ui/app_info.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quorvane {

namespace {

const char* const kSave = QT_TRANSLATE_NOOP("Messages", "&Save");
const char* const kDiscard = QT_TRANSLATE_NOOP("Messages", "&Don't Save");

Messages::Hook& TestHook()
{
    static Messages::Hook hook;
    return hook;
}

Messages::QuestionHook& TestQuestionHook()
{
    static Messages::QuestionHook hook;
    return hook;
}

Messages::ConfirmHook& TestConfirmHook()
{
    static Messages::ConfirmHook hook;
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

Messages::Answer Messages::askToSave(QWidget* parent, const QString& text)
{
    if (TestQuestionHook())
        return TestQuestionHook()(text);
    if (TestHook()) {
        TestHook()(text);
        return Answer::Cancel;
    }
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kAppTitle), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Qt's own catalogue gives Cancel; the other two read as the question asks.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("Messages", kSave));
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("Messages", kDiscard));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

void Messages::setQuestionHook(QuestionHook hook)
{
    TestQuestionHook() = std::move(hook);
}

bool Messages::confirm(QWidget* parent, const QString& text)
{
    if (TestConfirmHook())
        return TestConfirmHook()(text);
    if (TestHook()) {
        TestHook()(text);
        return false;
    }
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kAppTitle), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void Messages::setConfirmHook(ConfirmHook hook)
{
    TestConfirmHook() = std::move(hook);
}

} // namespace quorvane
