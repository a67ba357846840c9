/*
 * Puts an About entry into the window's menus and recognizes when it is chosen.
 * addAboutToSystemMenu extends the native Windows menu and leaves a filter behind that rewrites
 * the label on language changes; isAboutCommand then spots the choice among native messages. Where
 * addAboutToSystemMenu returns false, addAboutToContextMenu can offer the same entry as an action,
 * relabelled through retranslateAboutEntry.
 */
#include "ui/system_menu.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace quorvane {

#ifdef Q_OS_WIN
namespace {

QString aboutText()
{
    return QCoreApplication::translate("SystemMenu", kAboutText);
}

// Keeps the system menu's About entry in the window's language: the window is sent
// QEvent::LanguageChange whenever the interface language changes.
class SystemMenuLanguage : public QObject {
public:
    SystemMenuLanguage(QWidget* window, HMENU menu) : QObject(window), m_menu(menu) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            const QString text = aboutText();
            // The command number is given twice: first to find the entry, then as the new item's
            // own number, without which isAboutCommand would no longer match.
            ModifyMenuW(m_menu, kAboutCommand, MF_BYCOMMAND | MF_STRING, kAboutCommand,
                        reinterpret_cast<const wchar_t*>(text.utf16()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HMENU m_menu;
};

} // namespace
#endif

bool addAboutToSystemMenu(QWidget* window)
{
#ifdef Q_OS_WIN
    // Other platform plugins (offscreen, minimal) give the window no native system menu.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    // FALSE asks for the window's own changeable copy of the menu; TRUE would reset it to the
    // default.
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (!menu)
        return false;
    const QString text = aboutText();
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kAboutCommand, reinterpret_cast<const wchar_t*>(text.utf16()));
    window->installEventFilter(new SystemMenuLanguage(window, menu));
    return true;
#else
    Q_UNUSED(window)
    return false;
#endif
}

bool isAboutCommand(const QByteArray& eventType, const void* message)
{
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG")
        return false;
    // A wParam of 0x0013 masks to 0x0010 and so matches kAboutCommand.
    const auto* msg = static_cast<const MSG*>(message);
    // The low four bits of a system command are the system's own.
    return msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kAboutCommand;
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    return false;
#endif
}

QAction* addAboutToContextMenu(QWidget* window, std::function<void()> onAbout)
{
    auto* about = new QAction(window);
    retranslateAboutEntry(about);
    about->setData(kAboutCommand);
    QObject::connect(about, &QAction::triggered, window, std::move(onAbout));
    window->addAction(about);
    // This policy shows the window's whole list of actions, so an action added to the window for
    // another purpose would appear in the menu too.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    return about;
}

void retranslateAboutEntry(QAction* entry)
{
    entry->setText(QCoreApplication::translate("SystemMenu", kAboutText));
}

} // namespace quorvane
