#pragma once

#include <QMenu>

namespace quorvane {

// File → Open Recent: the settings files and work sheets opened or saved last (AppSettings), the
// newest first, each with its number as mnemonic and its folder beside its name, then Clear List.
// A file chosen that is no longer there is taken off the list with a message; one that is there
// goes to fileChosen.
class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    // window is where the message about a file that is gone goes.
    explicit RecentFilesMenu(QWidget* window);

    void retranslate();

signals:
    void fileChosen(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fill();
    void choose(const QString& path);

    QWidget* m_window;
};

} // namespace quorvane
