#include "ui/system_menu.h"

#include "tests/qt_printers.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace quorvane;

namespace {

class AboutEntryTest : public testing::Test {
protected:
    static bool HasSystemMenu() { return QGuiApplication::platformName() == "windows"; }

    void SetUp() override
    {
        m_window.resize(200, 100);
        AddAboutEntry(&m_window, [this] { ++m_aboutRuns; });
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QWidget m_window;
    int m_aboutRuns = 0;
};

#ifdef Q_OS_WIN

// Runs only on Windows, and there only on the real platform (QT_QPA_PLATFORM=windows), as the
// Windows build's suite runs it under Wine.
TEST_F(AboutEntryTest, SystemMenuCommandRunsAbout)
{
    if (!HasSystemMenu())
        GTEST_SKIP() << "no system menu on this platform plugin";
    const HWND window = reinterpret_cast<HWND>(m_window.winId());
    wchar_t text[64] = {};
    ASSERT_GT(GetMenuStringW(GetSystemMenu(window, FALSE), kAboutCommand, text, 64, MF_BYCOMMAND),
              0);
    EXPECT_EQ(QString::fromWCharArray(text), QString::fromUtf8(kAboutText));

    // Posted, as the system menu does when an entry is chosen: Qt filters system commands where
    // they leave the message queue, not in the window procedure.
    PostMessageW(window, WM_SYSCOMMAND, kAboutCommand, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_aboutRuns == 1; }));
    PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); // other commands pass through
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window.isMinimized(); }));
    EXPECT_EQ(m_aboutRuns, 1);
}

#endif

// Without a system menu to reach, a right click on the window offers the entry.
TEST_F(AboutEntryTest, ContextMenuRunsAbout)
{
    if (HasSystemMenu())
        GTEST_SKIP() << "the entry is in the system menu";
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
    QTest::mouseClick(m_window.windowHandle(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(entries, QStringList(QString::fromUtf8(kAboutText)));
    EXPECT_EQ(m_aboutRuns, 1);
    EXPECT_EQ(m_window.actions().value(0)->data().toUInt(), kAboutCommand);
}

} // namespace
