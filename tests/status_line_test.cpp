#include "tests/window_driver.h"

#include "tests/dialog_checks.h"
#include "ui/object_names.h"
#include "ui/status_line.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QUdpSocket>

#include <chrono>

using namespace quorvane;

namespace {

using namespace std::chrono_literals;

// The window's seconds last 20 ms here, so the running time and the hint need no real waiting.
class StatusLineTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
    }

    QString statusText() { return get<QLabel>(ObjectNames::kStatusLine)->text(); }

    // The running time the status line shows, in the window's seconds; -1 when it shows none.
    int shownSeconds()
    {
        static const QRegularExpression running(" – (\\d+):(\\d\\d)");
        const QRegularExpressionMatch shown = running.match(statusText());
        return shown.hasMatch() ? shown.captured(1).toInt() * 60 + shown.captured(2).toInt() : -1;
    }
};

TEST_F(StatusLineTest, ReadyThenWaitingWithTheRunningTimeAndThisPc)
{
    showWindow();
    EXPECT_EQ(statusText(), "Ready.");
    click(ObjectNames::kSetConfigButton);
    const QStringList lines = statusText().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("Waiting for the device on UDP port %1 – 0:00").arg(waitingPort()));
    EXPECT_TRUE(lines[1].startsWith("This PC: ")) << lines[1].toStdString();
    // Loopback only when there is nothing else; either way each address names its interface.
    EXPECT_TRUE(lines[1].contains(QRegularExpression(R"(\d+\.\d+\.\d+\.\d+ \(\S+\))")))
        << lines[1].toStdString();
    // The running time goes on; on a loaded machine a tick may pass unseen, so any time from
    // 0:02 on will do.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownSeconds() >= 2; }, 5000))
        << statusText().toStdString();
    click(ObjectNames::kStopButton);
    EXPECT_EQ(statusText(), "Stopped.");
}

TEST_F(StatusLineTest, CountsIgnoredDatagramsAndHintsOnlyWhenNothingArrives)
{
    showWindow();
    click(ObjectNames::kSetConfigButton);
    // Nothing at all for 15 of the window's seconds: the checklist appears.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return statusText().contains("No announcement yet."); }, 5000))
        << statusText().toStdString();
    EXPECT_TRUE(statusText().contains(
        QStringLiteral("the firewall lets UDP port %1 in").arg(waitingPort())));
    click(ObjectNames::kStopButton);

    click(ObjectNames::kSetConfigButton);
    QUdpSocket junk;
    ASSERT_TRUE(junk.bind(QHostAddress(QStringLiteral("127.0.0.9")), 0));
    for (const char* datagram : {"\x01", "\x7f\x02", "\x00"})
        junk.writeDatagram(QByteArray(datagram, 1 + (datagram[0] == 0x7f)), QHostAddress::LocalHost,
                           waitingPort());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return statusText().contains("3 other datagrams ignored"); }, 5000))
        << statusText().toStdString();
    // Traffic arrived, so the firewall is no suspect: no hint, however long the wait. Once the
    // running time has passed the hint's 0:15 and moved on once more, the hint's time has come
    // and gone (a tick due after it cannot run before it).
    int shown = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = shownSeconds()) >= 16; }, 5000))
        << statusText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownSeconds() > shown; }, 5000))
        << statusText().toStdString();
    EXPECT_FALSE(statusText().contains("No announcement yet.")) << statusText().toStdString();
}

TEST_F(StatusLineTest, SuccessNamesTheDeviceAndTheInterfaceItCameIn)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    click(ObjectNames::kSetConfigButton);
    ASSERT_FALSE(announce().isEmpty());
    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.1.2.3"});
    const QRegularExpression configured(
        R"(^Configured the device at 127\.1\.2\.3 \(via \S+, this PC 127\.\d+\.\d+\.\d+/8\) at \d\d:\d\d:\d\d\.$)");
    EXPECT_TRUE(configured.match(statusText()).hasMatch()) << statusText().toStdString();
    click(ObjectNames::kChineseButton);
    EXPECT_TRUE(statusText().startsWith("已於 ")) << statusText().toStdString();
    EXPECT_TRUE(statusText().contains(" 完成設備 127.1.2.3 的設定（介面 "))
        << statusText().toStdString();
}

TEST_F(StatusLineTest, PortInUseAndStopInBothLanguages)
{
    showWindow();
    click(ObjectNames::kChineseButton);
    EXPECT_EQ(statusText(), "就緒。");
    click(ObjectNames::kSetConfigButton);
    EXPECT_TRUE(statusText().startsWith(
        QStringLiteral("正在 UDP 連接埠 %1 等待設備（已等待 0:0").arg(waitingPort())))
        << statusText().toStdString();
    EXPECT_TRUE(statusText().contains("\n本機：")) << statusText().toStdString();
    click(ObjectNames::kStopButton);
    EXPECT_EQ(statusText(), "已停止。");

    // A window whose port another program holds.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0));
    m_port = holder.localPort();
    m_window = std::make_unique<MainWindow>(m_port, 20ms);
    showWindow();
    click(ObjectNames::kChineseButton);
    click(ObjectNames::kSetConfigButton);
    ASSERT_EQ_SOON(m_messages.size(), 1);
    EXPECT_TRUE(statusText().startsWith(
        QStringLiteral("無法在 UDP 連接埠 %1 等待設備。\n原因：此連接埠已被其他程式使用。")
            .arg(m_port)))
        << statusText().toStdString();
    click(ObjectNames::kEnglishButton);
    EXPECT_TRUE(
        statusText().startsWith(QStringLiteral("Could not wait on UDP port %1: ").arg(m_port)))
        << statusText().toStdString();
}

// Readers announce the line's accessible name when it changes: it follows every change of what
// the line says, but not the ticks of the running time. The text can be selected.
TEST_F(StatusLineTest, ScreenReadersAreToldOfChangesNotOfTicks)
{
    showWindow();
    auto* line = get<QLabel>(ObjectNames::kStatusLine);
    EXPECT_TRUE(line->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(line->accessibleName(), "Ready.");
    click(ObjectNames::kSetConfigButton);
    const QString waiting = line->accessibleName();
    EXPECT_TRUE(waiting.startsWith(
        QStringLiteral("Waiting for the device on UDP port %1\n").arg(waitingPort())))
        << waiting.toStdString();
    const QString shown = line->text();
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->text() != shown; }, 5000));
    EXPECT_EQ(line->accessibleName(), waiting); // a tick
    click(ObjectNames::kStopButton);
    EXPECT_EQ(line->accessibleName(), "Stopped.");
}

// However many lines a status has (several adapters, ignored datagrams, a warning, the hint), the
// area keeps its height and scrolls; nothing is drawn over the controls above it.
TEST_F(StatusLineTest, ALongStatusScrollsInsteadOfCoveringTheControls)
{
    showWindow();
    auto* area = get<QScrollArea>(ObjectNames::kStatusArea);
    const int windowHeight = m_window->height();
    const int areaHeight = area->height();
    WaitStatus status;
    status.phase = WaitStatus::Phase::Waiting;
    status.port = 5135;
    for (int i = 1; i <= 8; ++i)
        status.thisPc.append({QStringLiteral("Ethernet %1").arg(i), i,
                              QHostAddress(QStringLiteral("192.168.%1.23").arg(i)), 24, false});
    status.ignored = 12;
    status.tooClose = 3;
    status.noAnnouncementHint = true;
    m_window->findChild<StatusLine*>()->setStatus(status);
    QCoreApplication::processEvents();

    EXPECT_EQ(area->height(), areaHeight);
    EXPECT_EQ(m_window->height(), windowHeight);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(area->y(), mainPage()->geometry().bottom());
    expectControlsFit(*m_window);
}

} // namespace
