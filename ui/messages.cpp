#include "ui/messages.h"

#include "ui/app_info.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const LanguageText kSave = {"&Save", "儲存(&S)"};
const LanguageText kDiscard = {"&Don't Save", "不儲存(&D)"};
const LanguageText kCancel = {"Cancel", "取消"};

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

Messages::Answer Messages::askToSave(QWidget* parent, const QString& text, Language language)
{
    if (TestQuestionHook())
        return TestQuestionHook()(text);
    if (TestHook()) {
        TestHook()(text);
        return Answer::Cancel;
    }
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kAppTitle), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(kSave.in(language));
    box.button(QMessageBox::Discard)->setText(kDiscard.in(language));
    box.button(QMessageBox::Cancel)->setText(kCancel.in(language));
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
