#include "ui/messages.h"

#include "ui/app_info.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quorvane {

namespace {

// Only marked here; looked up per box, in the language then in use.
const char* const kSave = QT_TRANSLATE_NOOP("Messages", "&Save");
const char* const kDiscard = QT_TRANSLATE_NOOP("Messages", "&Don't Save");

Messages::Hook& testHook()
{
    static Messages::Hook hook;
    return hook;
}

Messages::QuestionHook& testQuestionHook()
{
    static Messages::QuestionHook hook;
    return hook;
}

Messages::ConfirmHook& testConfirmHook()
{
    static Messages::ConfirmHook hook;
    return hook;
}

} // namespace

void Messages::show(QWidget* parent, const QString& text)
{
    if (testHook()) {
        testHook()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void Messages::setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}

Messages::Answer Messages::askToSave(QWidget* parent, const QString& text)
{
    if (testQuestionHook())
        return testQuestionHook()(text);
    if (testHook()) {
        testHook()(text);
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
    testQuestionHook() = std::move(hook);
}

bool Messages::confirm(QWidget* parent, const QString& text)
{
    if (testConfirmHook())
        return testConfirmHook()(text);
    if (testHook()) {
        testHook()(text);
        return false;
    }
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kAppTitle), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void Messages::setConfirmHook(ConfirmHook hook)
{
    testConfirmHook() = std::move(hook);
}

} // namespace quorvane
