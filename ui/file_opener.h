#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QWidget;

namespace quorvane {

// Opens the files the window is given rather than asked for: named on the command line (which is
// also how Explorer passes a file dragged onto the program), dropped on the window, or chosen
// from Open Recent. Each is opened as File → Open Settings or File → Open Work Sheet would open
// it, told apart by its content: a JSON object is a settings file, anything else is read as a work
// sheet, whose reader refuses it as the menu entry does when it is none. While the menu entry
// cannot be used (a wait is on, a sheet is open), the file is refused with a message saying so.
class FileOpener : public QObject {
    Q_OBJECT
public:
    enum class Kind { Settings, WorkSheet };
    using Open = std::function<void(const QString& path)>;

    // The two menu entries tell whether their kind may be opened now; open* open one.
    FileOpener(QWidget* window, QAction* settingsEntry, Open openSettings, QAction* sheetEntry,
               Open openSheet);

    void open(const QString& path);
    void openAll(const QStringList& paths);
    // What a file holds, from its first bytes; a path that is not a regular file goes by its name.
    static Kind kindOf(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QAction* m_settingsEntry;
    Open m_openSettings;
    QAction* m_sheetEntry;
    Open m_openSheet;
};

} // namespace quorvane
