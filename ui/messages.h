#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorvane {

// Every message the program shows goes through here: a modal box with the program's caption and
// an OK button, or, when a test has set a hook, a call to that hook and no box at all. The same
// for the questions the program asks (whether to save before quitting, whether to open a file
// just written).
class Messages {
public:
    enum class Answer { Save, Discard, Cancel };
    using Hook = std::function<void(const QString& text)>;
    using QuestionHook = std::function<Answer(const QString& text)>;

    static void show(QWidget* parent, const QString& text);
    static void setTestHook(Hook hook);

    // Save, Don't Save and Cancel, as editors ask about unsaved work. With only the message hook
    // set, the text goes to it and the answer is Cancel: nothing is lost, nothing saved.
    static Answer askToSave(QWidget* parent, const QString& text);
    static void setQuestionHook(QuestionHook hook);

    // Yes and No: whether to go on to something that changes nothing of the user's (open a file
    // just written). With only the message hook set, the text goes to it and the answer is No.
    using ConfirmHook = std::function<bool(const QString& text)>;
    static bool confirm(QWidget* parent, const QString& text);
    static void setConfirmHook(ConfirmHook hook);
};

} // namespace quorvane
