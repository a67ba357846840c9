/*
 * Compares the status line's full wording, in English and Chinese, with WaitStatus values built by
 * hand. No socket or clock is involved: ports, addresses and times are fixed, so the expected
 * texts can be written out literally. The cases cover a finished send, the wait with its optional
 * lines, and the confirmation of a hardware address.
 */
#include "ui/status_text.h"

#include "tests/in_chinese.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// Tests vary only the name, address and prefix; the other two values are the same for every
// address built here.
LocalAddress localAddress(const char* name, const char* address, int prefix)
{
    return {QString::fromLatin1(name), 2, QHostAddress(QString::fromLatin1(address)), prefix,
            false};
}

// A via of nullopt stands for a device on none of this PC's networks, and makes the text add its
// advice on a second line.
WaitStatus configuredStatus(const char* device, std::optional<LocalAddress> via)
{
    WaitStatus status;
    status.phase = WaitStatus::Phase::Configured;
    status.port = 5135;
    status.device = QHostAddress(QString::fromLatin1(device));
    status.answeredAt = QTime(10, 41, 7);
    status.via = std::move(via);
    return status;
}

// What the line says after a send: through which interface and this PC's address there, or, for a
// device outside every network of this PC, what to do about it.
TEST(statusText, NamesTheWayToTheDeviceOrSaysItIsElsewhere)
{
    const struct {
        WaitStatus status;
        const char* english;
        const char* chinese;
    } cases[] = {
        {configuredStatus("192.168.1.200", localAddress("eth0", "192.168.1.23", 24)),
         "Configured the device at 192.168.1.200 (via eth0, this PC 192.168.1.23/24) at 10:41:07.",
         "已於 10:41:07 完成設備 192.168.1.200 的設定（介面 eth0，本機 192.168.1.23/24）。"},
        {configuredStatus("10.200.0.5", std::nullopt),
         "Configured the device at 10.200.0.5 at 10:41:07.\n"
         "The device at 10.200.0.5 is not on this PC's networks; if it does not take the settings, "
         "give this PC an address in the device's network.",
         "已於 10:41:07 完成設備 10.200.0.5 的設定。\n"
         "設備 10.200.0.5 與本機不在同一網路；"
         "如果設備沒有套用設定，請將本機的 IP 位址改為與設備同一網路的位址。"},
    };
    // The Chinese setting lasts until the end of the loop body; the next round's English check
    // relies on the language being back by then.
    for (const auto& c : cases) {
        EXPECT_EQ(statusText(c.status), QString::fromUtf8(c.english));
        InChinese chinese;
        EXPECT_EQ(statusText(c.status), QString::fromUtf8(c.chinese));
    }
}

TEST(statusText, WaitingListsThisPcTheIgnoredAndTheHint)
{
    WaitStatus status;
    status.phase = WaitStatus::Phase::Waiting;
    status.port = 5135;
    // 75 seconds read as 1:15 in the headline.
    status.elapsedSeconds = 75;
    status.thisPc = {localAddress("eth0", "192.168.1.23", 24),
                     localAddress("wlan0", "10.0.0.5", 8)};
    status.ignored = 2;
    status.noAnnouncementHint = true;
    // Quoted in the hint except on Windows, where the hint describes the firewall rule in words
    // instead.
    status.firewallCommands = {"sudo ufw allow 5135/udp"};
    QString hint =
        "No announcement yet. Check that the device is in Config mode, that it is on the "
        "same network as one of the addresses above, and that the firewall lets UDP "
        "port 5135 in";
#ifdef Q_OS_WIN
    hint += " (Windows Defender Firewall: allow Quorvane on private networks, with the scope "
            "\"Local subnet\").";
#else
    hint += " (sudo ufw allow 5135/udp).";
#endif
    // The order is fixed: headline, this PC's addresses, ignored datagrams, hint. Prefix lengths
    // are left out here, unlike in the text after a send.
    EXPECT_EQ(statusText(status), "Waiting for the device on UDP port 5135 – 1:15\n"
                                  "This PC: 192.168.1.23 (eth0), 10.0.0.5 (wlan0)\n"
                                  "2 other datagrams ignored\n" +
                                      hint);
    // Readers are not told of every tick.
    EXPECT_TRUE(
        statusText(status, false).startsWith("Waiting for the device on UDP port 5135\nThis PC: "));

    // The same status is altered in place, so the port, the 75 seconds and the Waiting phase carry
    // over. The device fields now describe the last one answered while the wait goes on for the
    // next. With via still unset, the advice about other networks appears even for 127.0.0.2. The
    // count of 1 checks the singular "datagram" and "device".
    status.thisPc.clear();
    status.ignored = 1;
    status.noAnnouncementHint = false;
    status.configured = 1;
    status.device = QHostAddress(QStringLiteral("127.0.0.2"));
    status.answeredAt = QTime(9, 5, 0);
    EXPECT_EQ(statusText(status),
              "Waiting for the next device on UDP port 5135 – 1:15 · 1 device configured\n"
              "This PC: no network connection\n"
              "1 other datagram ignored\n"
              "Configured the device at 127.0.0.2 at 09:05:00.\n"
              "The device at 127.0.0.2 is not on this PC's networks; if it does not take the "
              "settings, give this PC an address in the device's network.");
    // Each language joins the headline's parts in its own way.
    InChinese chinese;
    EXPECT_TRUE(statusText(status).startsWith(
        "正在 UDP 連接埠 5135 等待下一台設備（已等待 1:15），已設定 1 台設備\n本機：沒有網路連線\n"
        "已忽略 1 個無關的封包\n"))
        << statusText(status).toStdString();
}

// While a device's hardware address is confirmed before its answer, the status line says what it
// waits for, in either language.
TEST(statusText, SaysWhichDevicesHardwareAddressIsBeingConfirmed)
{
    // Fields left at their defaults add no lines: nothing about ignored datagrams, configured
    // devices or the firewall.
    WaitStatus status;
    status.phase = WaitStatus::Phase::Waiting;
    status.port = 5135;
    status.thisPc = {localAddress("eth0", "192.168.1.23", 24)};
    status.confirming = QHostAddress(QStringLiteral("192.168.1.200"));
    // Passing false drops the elapsed time from the headline, so the expected text holds no clock.
    EXPECT_EQ(statusText(status, false),
              "Waiting for the device on UDP port 5135\n"
              "This PC: 192.168.1.23 (eth0)\n"
              "A device at 192.168.1.200 announced; confirming its hardware address before it is "
              "answered (up to 10 s)");
    // Declared after the English check, because it switches the language for the rest of the test.
    InChinese chinese;
    EXPECT_TRUE(statusText(status, false)
                    .endsWith("偵測到位於 192.168.1.200 的設備；正在確認其實體位址 (MAC)，"
                              "確認後才回應（最多 10 秒）"))
        << statusText(status, false).toStdString();
}

} // namespace
