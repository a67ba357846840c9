#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message the program shows goes through here: a modal box with the program's caption and
// an OK button, or, when a test has set a hook, a call to that hook and no box at all.
class Messages {
public:
    using Hook = std::function<void(const QString& text)>;

    static void show(QWidget* parent, const QString& text);
    static void setTestHook(Hook hook);
};
