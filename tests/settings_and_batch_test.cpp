#include "tests/window_driver.h"

#include "config/config_packet.h"
#include "tests/network_printers.h"
#include "tests/packet_bytes.h"
#include "ui/file_dialogs.h"
#include "ui/object_names.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <chrono>

using namespace quorvane;
using namespace std::chrono_literals;

namespace {

// The window with 20 ms seconds (hold-off 200 ms), its file dialogs answered by m_nextPath.
class SettingsAndBatchTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        ASSERT_TRUE(m_dir.isValid());
        FileDialogs::setTestHook([this](FileDialogs::Purpose, const QString&) {
            ++m_fileDialogs;
            return m_nextPath;
        });
    }
    void TearDown() override
    {
        FileDialogs::setTestHook({});
        MainWindowTest::TearDown();
    }

    QString pathTo(const QString& name) { return m_dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(pathTo(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name)
    {
        QFile file(pathTo(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Announces from device and returns the reply, or an empty datagram when none comes within
    // waitMs. Like the device, it announces again every 10 ms until it is answered.
    QByteArray announceAndWait(const char* device, int waitMs = 5000)
    {
        QUdpSocket socket;
        EXPECT_TRUE(socket.bind(QHostAddress(QString::fromLatin1(device)), 0));
        QSignalSpy replied(&socket, &QUdpSocket::readyRead);
        const quint16 port = waitingPort();
        QElapsedTimer waited;
        waited.start();
        while (!waited.hasExpired(waitMs)) {
            socket.writeDatagram(QByteArray("\x02", 1), QHostAddress::LocalHost, port);
            if (replied.wait(10))
                return socket.receiveDatagram().data();
        }
        return {};
    }

    QTemporaryDir m_dir;
    QString m_nextPath;
    int m_fileDialogs = 0;
};

const QByteArray kStaticProfile = R"({
  "quorvane": 1,
  "timeZone": "+05:30",
  "screenOffSeconds": 42,
  "phones": ["0912345678", "12345     "],
  "network": { "mode": "static", "address": "10.1.2.3", "prefix": 16, "gateway": "10.1.0.1" }
}
)";

// The record the file above stands for, written out by hand.
ConfigRecord staticProfileRecord()
{
    ConfigRecord record;
    record.timeZoneOffset = 19800;
    record.screenOff = 42;
    record.phoneCount = 2;
    record.phones[0] = {'0', '9', '1', '2', '3', '4', '5', '6', '7', '8'};
    record.phones[1] = {'1', '2', '3', '4', '5', ' ', ' ', ' ', ' ', ' '};
    record.addressMode = AddressMode::Static;
    record.address = {10, 1, 2, 3};
    record.prefixLength = 16;
    record.gateway = {10, 1, 0, 1};
    return record;
}

TEST_F(SettingsAndBatchTest, MenuBarFollowsTheLanguageAboveThePage)
{
    showWindow();
    auto* bar = m_window->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    QWidget* page = get(ObjectNames::kMainPage);
    EXPECT_GE(page->mapTo(m_window.get(), QPoint()).y(), bar->height());
    EXPECT_GT(get(ObjectNames::kStatusArea)->y(), page->geometry().bottom());
    const struct {
        const char* english;
        const char* chinese;
        QKeySequence key;
    } entries[] = {
        {"Open Settings…", "開啟設定檔(O)…", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Save Settings As…", "另存設定檔(S)…", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Save Session Log…", "儲存工作記錄(V)…", {}},
        {"Quit", "結束(Q)", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Config Mode", "如何進入設定模式(C)", {}},
        {"CIDR", "CIDR(I)", {}},
        {"About Quorvane…", "關於 Quorvane(A)…", {}},
    };
    for (const auto& e : entries) {
        QAction* action = menuEntry(QString::fromUtf8(e.english));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->shortcut(), e.key) << e.english;
        click(ObjectNames::kChineseButton);
        EXPECT_EQ(QString(action->text()).remove('&'), QString::fromUtf8(e.chinese));
        click(ObjectNames::kEnglishButton);
    }
    EXPECT_EQ(get<QCheckBox>(ObjectNames::kSeveralDevicesCheck)->text(),
              "Configure several devices");
    click(ObjectNames::kChineseButton);
    EXPECT_EQ(get<QCheckBox>(ObjectNames::kSeveralDevicesCheck)->text(), "設定多台設備");
}

// Open fills the fields as typing would; Set Config then sends exactly what the file says.
TEST_F(SettingsAndBatchTest, OpenedSettingsAreWhatSetConfigSends)
{
    showWindow();
    writeFile("office.json", kStaticProfile);
    m_nextPath = pathTo("office.json");
    shortcut(Qt::Key_O);
    ASSERT_EQ(m_fileDialogs, 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(get<QComboBox>(ObjectNames::kTimeZoneBox)->currentText(), "GMT+5:30");
    EXPECT_EQ(get<QLineEdit>(ObjectNames::kScreenOffEdit)->text(), "42");
    EXPECT_EQ(get<QComboBox>(ObjectNames::kPhoneCountBox)->currentText(), "2");
    EXPECT_EQ(columnTexts(phoneList(), 1), QStringList({"0912345678", "12345     ", "", "", ""}));
    EXPECT_EQ(get<QComboBox>(ObjectNames::kAddressModeBox)->currentText(), "Static IP");
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_TRUE(isEnabled(name)) << name;
    EXPECT_EQ(get<QLabel>(ObjectNames::kStatusLine)->text(),
              "Ready. Settings opened from office.json.");

    click(ObjectNames::kSetConfigButton);
    EXPECT_EQ(announceAndWait("127.0.0.2"), bytesOf(encodeConfigPacket(staticProfileRecord())));
}

TEST_F(SettingsAndBatchTest, RefusedFileShowsOneMessageAndChangesNothing)
{
    showWindow();
    setRow(0, "0911111111");
    choose(ObjectNames::kPhoneCountBox, "1");
    const QStringList before = visibleState();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } files[] = {
        {"bad-screen.json", QByteArray(kStaticProfile).replace("42", "300"), "screenOffSeconds"},
        {"not-json.json", "{ this is not json", "line 1, column 3"},
        {"big.json", QByteArray(70000, ' '), "64 KiB"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        writeFile(f.name, f.bytes);
        m_nextPath = pathTo(f.name);
        m_messages.clear();
        shortcut(Qt::Key_O);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(
            QStringLiteral("Cannot open the settings in %1:\n").arg(f.name)))
            << m_messages[0].toStdString();
        EXPECT_TRUE(m_messages[0].contains(f.says)) << m_messages[0].toStdString();
        EXPECT_EQ(visibleState(), before);
    }
    m_nextPath = pathTo("missing.json");
    m_messages.clear();
    shortcut(Qt::Key_O);
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(visibleState(), before);

    // In Chinese the reader's reason is Chinese too, the keys and values as the file has them.
    click(ObjectNames::kChineseButton);
    const struct {
        const char* name;
        const char* says;
    } chinese[] = {
        {"bad-screen.json", "\n原因：screenOffSeconds 的 300 超出範圍 0..255\n"},
        {"not-json.json", "\n原因：第 1 行第 3 個字元：此處應為「加上引號的鍵或 '}'」\n"},
        {"big.json", "\n原因：檔案大於 64 KiB\n"},
    };
    for (const auto& f : chinese) {
        SCOPED_TRACE(f.name);
        m_nextPath = pathTo(f.name);
        m_messages.clear();
        shortcut(Qt::Key_O);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].contains(QString::fromUtf8(f.says)))
            << m_messages[0].toStdString();
    }
    click(ObjectNames::kEnglishButton);
}

// Save writes the counted rows only, readable by the owner alone; opening the file in a fresh
// window gives the same window.
TEST_F(SettingsAndBatchTest, SaveThenOpenGivesTheSameWindow)
{
    showWindow();
    choose(ObjectNames::kTimeZoneBox, "GMT-3:30");
    type(ObjectNames::kScreenOffEdit, "90");
    setRow(0, "0912345678");
    setRow(1, "0987654321");
    setRow(3, "5555555555"); // not counted: not saved
    choose(ObjectNames::kPhoneCountBox, "2");
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "192.168.1.10");
    choose(ObjectNames::kPrefixBox, "24");
    type(ObjectNames::kGatewayField, "192.168.1.1");
    // A folder and a file named in Chinese, with spaces, as installers name them per customer.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("客戶 台北")));
    const QString saved = QStringLiteral("客戶 台北/設定 1.json");
    m_nextPath = pathTo(saved);
    shortcut(Qt::Key_S);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(readFile(saved), QByteArray(R"({
  "quorvane": 1,
  "timeZone": "-03:30",
  "screenOffSeconds": 90,
  "phones": ["0912345678", "0987654321"],
  "network": { "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1" }
}
)"));
#ifdef Q_OS_UNIX
    EXPECT_EQ(QFile(pathTo(saved)).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
#endif
    EXPECT_EQ(get<QLabel>(ObjectNames::kStatusLine)->text(),
              "Ready. Settings saved to 設定 1.json.");

    get<QTableWidget>(ObjectNames::kPhoneList)->item(3, 1)->setText(QString());
    const QStringList before = visibleState();
    m_window = std::make_unique<MainWindow>(m_port, 20ms);
    showWindow();
    shortcut(Qt::Key_O);
    QStringList opened = visibleState();
    // Only the status line tells the two apart.
    opened.removeIf([](const QString& line) { return line.startsWith("statusLine"); });
    QStringList expected = before;
    expected.removeIf([](const QString& line) { return line.startsWith("statusLine"); });
    EXPECT_EQ(opened, expected);
}

TEST_F(SettingsAndBatchTest, FileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    showWindow();
    m_nextPath = pathTo("no-such-folder/saved.json");
    shortcut(Qt::Key_S);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("Cannot save saved.json:\n"))
        << m_messages[0].toStdString();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Several devices from different addresses get .10, .12 and .13 (the gateway .11 is skipped); the
// IP field shows what the next one gets. A device re-announcing within the hold-off is not
// answered again; after it, the same address is a new device.
TEST_F(SettingsAndBatchTest, SeveralDevicesGetAddressesOneAfterAnother)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    QTest::mouseClick(get(ObjectNames::kSeveralDevicesCheck), Qt::LeftButton);
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "192.168.1.10");
    type(ObjectNames::kGatewayField, "192.168.1.11");
    click(ObjectNames::kSetConfigButton);
    const struct {
        const char* device;
        std::uint8_t address;
    } devices[] = {{"127.0.0.2", 10}, {"127.0.0.3", 12}, {"127.0.0.4", 13}};
    for (const auto& d : devices) {
        SCOPED_TRACE(d.device);
        const QByteArray reply = announceAndWait(d.device);
        ASSERT_EQ(reply.size(), 95);
        EXPECT_EQ(reply.mid(84, 4), QByteArray("\xc0\xa8\x01", 3) + char(d.address));
    }
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(), "192.168.1.14");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_TRUE(get<QLabel>(ObjectNames::kStatusLine)->text().contains("3 devices configured"))
        << get<QLabel>(ObjectNames::kStatusLine)->text().toStdString();
    expectSending();

    // Within the 200 ms hold-off the device is passed over. It announces, then sends a datagram
    // that is not an announcement: once the run counts that one, the announcement before it was
    // read too. It was not answered, nor put off as too close to the last device: held off.
    const ProvisioningRun* run = waitingRun();
    ASSERT_TRUE(run);
    const int tooClose = run->tooCloseCount();
    ASSERT_EQ(run->ignoredCount(), 0);
    QUdpSocket heldOff;
    ASSERT_TRUE(heldOff.bind(QHostAddress(QStringLiteral("127.0.0.4")), 0));
    heldOff.writeDatagram(QByteArray("\x02", 1), QHostAddress::LocalHost, waitingPort());
    heldOff.writeDatagram(QByteArray("\x01", 1), QHostAddress::LocalHost, waitingPort());
    ASSERT_EQ_SOON(run->ignoredCount(), 1);
    EXPECT_FALSE(heldOff.hasPendingDatagrams());
    EXPECT_EQ(run->tooCloseCount(), tooClose);
    EXPECT_EQ(run->heldOffDevice().value_or(HeldOffDevice()).device, heldOff.localAddress());
    // After it, the same address is a new device; like the device, it announces until answered.
    const QByteArray again = announceAndWait("127.0.0.4");
    ASSERT_EQ(again.size(), 95);
    EXPECT_EQ(again.mid(84, 4), QByteArray("\xc0\xa8\x01\x0e", 4));

    click(ObjectNames::kStopButton);
    expectIdle();
    EXPECT_TRUE(m_messages.isEmpty());

    // The session log holds the four, without their phone numbers.
    m_nextPath = pathTo("log.csv");
    menuEntry("Save Session Log…")->trigger();
    const QStringList lines = QString::fromUtf8(readFile("log.csv")).split("\r\n");
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString(); // header, 4 rows, final empty
    EXPECT_EQ(lines[0],
              "time,device address,interface,address mode,address,prefix,gateway,"
              "phone count,this PC's address,label,hardware address,sheet row,resent,sheet");
    EXPECT_TRUE(lines[2].contains(",127.0.0.3,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(",static,192.168.1.12,24,192.168.1.11,0,"))
        << lines[2].toStdString();
    EXPECT_TRUE(QDateTime::fromString(lines[1].section(',', 0, 0), Qt::ISODate).isValid());
}

TEST_F(SettingsAndBatchTest, UsedUpSubnetEndsTheRunWithAMessage)
{
    showWindow();
    QTest::mouseClick(get(ObjectNames::kSeveralDevicesCheck), Qt::LeftButton);
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "10.0.0.1");
    choose(ObjectNames::kPrefixBox, "30");
    type(ObjectNames::kGatewayField, "10.0.0.2");
    click(ObjectNames::kSetConfigButton);
    ASSERT_EQ(announceAndWait("127.0.0.2").mid(84, 4), QByteArray("\x0a\x00\x00\x01", 4));
    ASSERT_EQ_SOON(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("The subnet has no address left after 10.0.0.1/30"))
        << m_messages[0].toStdString();
    expectIdle();

    // The address just given is not left in the field for the next device.
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(), "0.0.0.0");
    m_messages.clear();
    click(ObjectNames::kSetConfigButton);
    EXPECT_EQ(m_messages, QStringList{"IP: 0.0.0.0 is not an address a device can have. Choose an "
                                      "address of the device's network, such as 192.168.1.10."});
    expectIdle();
}

// A device answered a moment ago still announces while it restarts: Stop and Set Config again do
// not take it for the next device, and the status line says what the window is waiting for.
TEST_F(SettingsAndBatchTest, ADeviceJustConfiguredIsNotTheNextOne)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    showWindow();
    click(ObjectNames::kSetConfigButton);
    ASSERT_EQ(announceAndWait("127.0.0.2").size(), 95);
    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.0.0.2"});
    m_messages.clear();

    click(ObjectNames::kSetConfigButton);
    // Within the 200 ms hold-off: the status line tells of the announcement once it was read and
    // passed over, and no reply came.
    QUdpSocket heldOff;
    ASSERT_TRUE(heldOff.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    heldOff.writeDatagram(QByteArray("\x02", 1), QHostAddress::LocalHost, waitingPort());
    const QRegularExpression held("127\\.0\\.0\\.2 was configured [0-9]+ s ago; waiting for "
                                  "another device");
    ASSERT_EQ_SOON(get<QLabel>(ObjectNames::kStatusLine)->text().contains(held), true);
    EXPECT_FALSE(heldOff.hasPendingDatagrams());
    EXPECT_TRUE(m_messages.isEmpty());
    expectSending();
    ASSERT_EQ(announceAndWait("127.0.0.3").size(), 95);
    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.0.0.3"});
}

TEST_F(SettingsAndBatchTest, WithTheBoxOffOneDeviceEndsTheSendAsBefore)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    click(ObjectNames::kSetConfigButton);
    ASSERT_EQ(announceAndWait("127.0.0.2").size(), 95);
    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.0.0.2"});
    expectIdle();
    m_messages.clear();
    menuEntry("Session Log")->trigger();
    auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->isVisible());
    auto* table = log->findChild<QTableView*>();
    ASSERT_TRUE(table);
    const QAbstractItemModel* rows = table->model();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 4).data().toString(), "127.0.0.2");
    EXPECT_EQ(rows->index(0, 7).data().toString(), "DHCP");
    EXPECT_EQ(rows->index(0, 9).data().toString(), "configured");
    click(ObjectNames::kChineseButton); // the open log follows the language
    EXPECT_EQ(log->windowTitle(), "工作記錄");
    EXPECT_EQ(rows->index(0, 9).data().toString(), "已設定");
    EXPECT_EQ(rows->headerData(7, Qt::Horizontal).toString(), "網路設定");
    EXPECT_EQ(rows->headerData(8, Qt::Horizontal).toString(), "號碼數"); // a count, not the numbers
    click(ObjectNames::kEnglishButton);
    EXPECT_EQ(log->windowTitle(), "Session Log");
    EXPECT_EQ(rows->headerData(8, Qt::Horizontal).toString(), "Phone numbers");
}

} // namespace
