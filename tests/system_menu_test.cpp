#include "ui/about_dialog.h"
#include "ui/object_names.h"
#include "ui/system_menu.h"

#include "tests/window_driver.h"

#include <QMenu>

#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace quorvane;

namespace {

bool hasSystemMenu()
{
    return QGuiApplication::platformName() == "windows";
}

#ifdef Q_OS_WIN

// The main window's system menu. These run only on the real platform (QT_QPA_PLATFORM=windows), as
// the Windows build's suite runs them under Wine.
class SystemMenuTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!hasSystemMenu())
            GTEST_SKIP() << "no system menu on this platform plugin";
        MainWindowTest::SetUp();
        showWindow();
        m_handle = reinterpret_cast<HWND>(m_window->winId());
        m_before = visibleState();
    }

    // The About box, closed with its OK button once it opens; its title is noted.
    void closeAboutWhenShown()
    {
        whenShown<AboutDialog>([this](AboutDialog* box) {
            m_about << box->windowTitle();
            QTest::mouseClick(box->findChild<QPushButton*>(QLatin1String(ObjectNames::kOkButton)),
                              Qt::LeftButton);
        });
    }

    // About came and went, and nothing else changed.
    void expectAboutOnly()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_about.isEmpty(); }));
        EXPECT_EQ(m_about, QStringList{"About Quorvane"});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(visibleState(), m_before);
        EXPECT_TRUE(m_messages.isEmpty());
    }

    HWND m_handle = nullptr;
    QStringList m_before;
    QStringList m_about;
};

TEST_F(SystemMenuTest, AboutIsTheLastEntry)
{
    const HMENU menu = GetSystemMenu(m_handle, FALSE);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), kAboutCommand);
    EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    const auto entryText = [menu] {
        wchar_t text[64] = {};
        GetMenuStringW(menu, kAboutCommand, text, 64, MF_BYCOMMAND);
        return QString::fromWCharArray(text);
    };
    EXPECT_EQ(entryText(), QString::fromUtf8(kAboutText));
    // The entry follows the window's language, as the Help menu's does.
    click(ObjectNames::kChineseButton);
    EXPECT_EQ(entryText(), QStringLiteral("關於 Quorvane(&A)…"));
    click(ObjectNames::kEnglishButton);
    EXPECT_EQ(entryText(), QString::fromUtf8(kAboutText));
}

// A click into the menu that the title bar opens posts the chosen command; the other commands
// (move, minimise, close...) still reach the window.
TEST_F(SystemMenuTest, PostedAboutCommandOpensAbout)
{
    closeAboutWhenShown();
    PostMessageW(m_handle, WM_SYSCOMMAND, kAboutCommand, 0);
    expectAboutOnly();
    PostMessageW(m_handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isMinimized(); }));
    EXPECT_EQ(m_about.size(), 1);
}

INPUT keyInput(WORD code, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Alt+Space opens the menu, as Qt shows it, with its first entry lit; Up wraps round to the last
// entry, About, and Enter chooses it. (Not the mnemonic A: Wine puts "About Wine" first.) Qt hands
// that choice straight to the window procedure, not through the message queue.
TEST_F(SystemMenuTest, AltSpaceUpEnterOpensAbout)
{
    // The keys go to the foreground window through the system's input queue, as a user's do; the
    // menu takes those after Alt+Space in its own loop.
    SetForegroundWindow(m_handle);
    ASSERT_EQ(GetForegroundWindow(), m_handle);
    closeAboutWhenShown();
    // Qt's timers still run in that loop: a menu left open at this deadline is closed, so that a
    // failure cannot hang the test.
    QTimer::singleShot(10000, m_window.get(), [] { EndMenu(); });
    INPUT keys[] = {keyInput(VK_MENU, false),   keyInput(VK_SPACE, false), keyInput(VK_SPACE, true),
                    keyInput(VK_MENU, true),    keyInput(VK_UP, false),    keyInput(VK_UP, true),
                    keyInput(VK_RETURN, false), keyInput(VK_RETURN, true)};
    ASSERT_EQ(SendInput(UINT(std::size(keys)), keys, sizeof(INPUT)), std::size(keys));
    expectAboutOnly();
}

#endif

// Without a system menu to reach, a right click on the window offers the entry.
TEST(AboutEntry, ContextMenuRunsAbout)
{
    if (hasSystemMenu())
        GTEST_SKIP() << "the entry is in the system menu";
    QWidget window;
    window.resize(200, 100);
    int aboutRuns = 0;
    addAboutToContextMenu(&window, [&aboutRuns] { ++aboutRuns; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            entries.append(action->text());
        QTest::keyClick(menu, Qt::Key_A); // the entry's mnemonic
        menu->close();
    });
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(entries, QStringList(QString::fromUtf8(kAboutText)));
    EXPECT_EQ(aboutRuns, 1);
    EXPECT_EQ(window.actions().value(0)->data().toUInt(), kAboutCommand);
}

} // namespace
