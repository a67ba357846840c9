#include "ui/system_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>

#include <windows.h>
#endif

namespace quorvane {

namespace {

QAction* AddToContextMenu(QWidget* window, std::function<void()> onAbout)
{
    auto* about = new QAction(window);
    RetranslateAboutEntry(about);
    about->setData(kAboutCommand);
    QObject::connect(about, &QAction::triggered, window, std::move(onAbout));
    window->addAction(about);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    return about;
}

#ifdef Q_OS_WIN
// Runs onAbout for the About command of one window's system menu and lets every other system
// command (move, minimise, close...) through. The handle is kept, not read from the window, so the
// filter stays safe while the window is being destroyed.
class AboutCommandFilter : public QObject, public QAbstractNativeEventFilter {
public:
    AboutCommandFilter(QWidget* window, std::function<void()> onAbout)
        : QObject(window), m_window(reinterpret_cast<HWND>(window->winId())),
          m_onAbout(std::move(onAbout))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~AboutCommandFilter() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (type != "windows_generic_MSG" || msg->hwnd != m_window ||
            msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) != kAboutCommand)
            return false;
        m_onAbout();
        // A command chosen in the menu is posted; Qt filters it as it leaves the message queue,
        // and there it passes no result to set.
        if (result)
            *result = 0;
        return true;
    }

private:
    HWND m_window;
    std::function<void()> m_onAbout;
};

bool AddToSystemMenu(QWidget* window, std::function<void()> onAbout)
{
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (!menu)
        return false;
    const QString text = QString::fromUtf8(kAboutText);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kAboutCommand, reinterpret_cast<const wchar_t*>(text.utf16()));
    new AboutCommandFilter(window, std::move(onAbout));
    return true;
}
#endif

} // namespace

QAction* AddAboutEntry(QWidget* window, std::function<void()> onAbout)
{
#ifdef Q_OS_WIN
    if (AddToSystemMenu(window, onAbout))
        return nullptr;
#endif
    return AddToContextMenu(window, std::move(onAbout));
}

void RetranslateAboutEntry(QAction* entry)
{
    entry->setText(QCoreApplication::translate("SystemMenu", kAboutText));
}

} // namespace quorvane
