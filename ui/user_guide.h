#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quorvane {

// The user guide, an HTML page for each interface language (user-guide.html,
// user-guide.zh_TW.html), opened in the system's browser. It is installed beside the programs on
// Windows and in /usr/share/doc/quorvane on Linux; the build puts it where the installed program
// looks, relative to the programs in bin/. F1 opens it from the window and from every dialog and
// message of the program: the window's Help entry takes F1 as its shortcut, and this object, as
// the application's event filter, takes an F1 that reaches any other window.
class UserGuide : public QObject {
    Q_OBJECT
public:
    // window is where a message that the guide cannot be opened goes.
    explicit UserGuide(QWidget* window);
    ~UserGuide() override;

    // Opens the page in the language in use (English where a language has none).
    void open();
    // The page of a language ("" English, "zh_TW"); empty when it is not installed.
    static QString pagePath(const QString& language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace quorvane
