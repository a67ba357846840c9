#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorvane {

// Every file the program asks the user for goes through here: the platform's file dialog, or,
// when a test has set a hook, that hook's answer and no dialog at all. An empty path means the
// user cancelled. Each kind of dialog (by the files it offers: settings, CSV, PDF) opens in the
// folder of the last file chosen in it, remembered between starts (AppSettings), and in the user's
// Documents folder before that: never in the folder the program was started in, which may be its
// install folder.
class FileDialogs {
public:
    enum class Purpose { Open, Save };
    using Hook = std::function<QString(Purpose purpose, const QString& suggestedName)>;

    static QString openFile(QWidget* parent, const QString& caption, const QString& filter);
    static QString saveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                            const QString& filter);
    // A menu entry's text without its mnemonic and ellipsis: the title of the dialog it opens.
    static QString titleOf(QString menuText);
    // Where the next dialog offering these files opens.
    static QString startFolder(const QString& filter);
    static void setTestHook(Hook hook);
};

} // namespace quorvane
