// The window with a work sheet open: each device gets the next row, as quorvane-cli shows it; rows
// can be skipped and a start row chosen; closing the sheet gives the form back.

#include "tests/device_namespace.h"
#include "tests/shops_sheet.h"
#include "tests/small_disk.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "config/work_sheet.h"
#include "provisioning/config_text.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <chrono>

using namespace quorvane;
using namespace std::chrono_literals;

namespace {

class WorkSheetWindowTest : public FileDialogWindowTest {
protected:
    // Opens the sheet with these bytes through File → Open Work Sheet….
    void openSheet(const QString& name, const QByteArray& bytes)
    {
        putFile(pathTo(name), bytes);
        m_nextPath = pathTo(name);
        fromFileMenu(Qt::Key_W); // Open Work Sheet…
    }

    // Opens the File menu with Alt+F and chooses the entry with its mnemonic, as a user does.
    void fromFileMenu(Qt::Key mnemonic) { fromMenu(Qt::Key_F, mnemonic); }

    // Announces from device, again every 10 ms as the device does, until the window answers;
    // returns the answer.
    QByteArray configure(const QString& device)
    {
        QUdpSocket socket;
        EXPECT_TRUE(socket.bind(QHostAddress(device), 0));
        QSignalSpy replied(&socket, &QUdpSocket::readyRead);
        const quint16 port = waitingPort();
        EXPECT_NE(port, 0) << device.toStdString();
        QElapsedTimer waited;
        waited.start();
        do
            socket.writeDatagram(QByteArray("\x02", 1), QHostAddress::LocalHost, port);
        while (!replied.wait(10) && !waited.hasExpired(5000));
        return replied.isEmpty() ? QByteArray() : socket.receiveDatagram().data();
    }

    // The packets quorvane-cli show prints for a sheet, one per row, in hexadecimal.
    QStringList cliPackets(const QString& profile, const QString& sheet)
    {
        QProcess cli;
        cli.start(QStringLiteral(QUORVANE_CLI), {"show", profile, "--sheet", sheet});
        EXPECT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        QStringList packets;
        // Windows programs end their lines with CR LF.
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).remove('\r').split('\n');
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].startsWith("row "))
                packets << lines[i + 1];
        }
        return packets;
    }

    // What the form holds and what of it can be edited: the inputs' values and whether they are
    // enabled.
    static QStringList formState(QStringList state)
    {
        static const QRegularExpression kValue(
            "^((labelTimeZone|timeZoneBox|labelScreenOff|screenOffEdit|labelSeconds|phoneGroup|"
            "phoneList|labelPhoneCount|phoneCountBox|loadNumbersButton|rowNumberEdit|labelPhone|"
            "phoneEdit|setPhoneButton|pastedNumbersEdit|setNumbersButton|networkGroup|"
            "addressModeBox|ipField|prefixBox|cidrButton|gatewayField|setConfigButton|stopButton|"
            "configModeButton|labelConfigModeHint|logoLabel|englishButton|chineseButton) "
            "(enabled|current|text)|"
            "phoneList column1|severalDevicesCheck checked)=");
        state.removeIf([](const QString& line) {
            return !kValue.match(line).hasMatch() || line.startsWith("phoneEdit ") ||
                   line.startsWith("rowNumberEdit ");
        });
        return state;
    }

    bool actionEnabled(const char* name)
    {
        auto* action = m_window->findChild<QAction*>(QLatin1String(name));
        EXPECT_TRUE(action) << name;
        return action && action->isEnabled();
    }
};

// A 20-row sheet with its own phones and static addresses (some left to the next free one), and
// 20 devices announcing one after another: each gets exactly the packet quorvane-cli show prints
// for its row, from the same settings; the form shows the next row, the status line names it, the
// session log keeps each label, and after the last row the run ends and says so.
TEST_F(WorkSheetWindowTest, TwentyDevicesGetTheirRowsAsTheCliShowsThem)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    showWindow();
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "192.168.1.10");
    type(ObjectNames::kGatewayField, "192.168.1.1");
    type(ObjectNames::kScreenOffEdit, "45");
    m_nextPath = pathTo("base.json");
    shortcut(Qt::Key_S); // the window's own values, for quorvane-cli

    constexpr int kRows = 20;
    const ShopsSheet shops = makeShopsSheet(kRows);
    const QByteArray& sheet = shops.bytes;
    const QStringList& labels = shops.labels;
    putFile(pathTo("shops.csv"), sheet);
    const QStringList expected = cliPackets(pathTo("base.json"), pathTo("shops.csv"));
    ASSERT_EQ(expected.size(), kRows);

    openSheet("shops.csv", sheet);
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(statusText(),
              "Ready. Work sheet opened from shops.csv.\nNext: row 2 (1 of 20) — Shop 1");
    EXPECT_TRUE(get<QCheckBox>(ObjectNames::kSeveralDevicesCheck)->isChecked());
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(), "192.168.1.101");
    for (const char* name : kInputs)
        EXPECT_FALSE(isEnabled(name)) << name; // what the form shows is what is sent

    click(ObjectNames::kSetConfigButton);
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i + 1);
        if (i < kRows - 1) {
            EXPECT_TRUE(statusText().contains(QStringLiteral("\nNext: row %1 (%2 of 20) — %3\n")
                                                  .arg(i + 2)
                                                  .arg(i + 1)
                                                  .arg(labels[i])))
                << statusText().toStdString();
        }
        const QByteArray reply = configure(QStringLiteral("127.0.0.%1").arg(i + 2));
        EXPECT_EQ(QString::fromLatin1(reply.toHex()), expected[i]);
        // The next row is in the form as the run waits for its device.
        if (i < kRows - 1 && (i + 2) % 4 != 0) {
            EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(),
                      QStringLiteral("192.168.1.%1").arg(i + 102));
        }
    }
    ASSERT_EQ_SOON(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0], "Every row of the work sheet shops.csv is done; the run has ended.");
    EXPECT_EQ(waitingPort(), 0);
    EXPECT_TRUE(statusText().startsWith("Stopped.\n20 devices configured\n"))
        << statusText().toStdString();
    EXPECT_TRUE(statusText().endsWith("\nEvery row of the work sheet shops.csv is done."))
        << statusText().toStdString();
    EXPECT_FALSE(isEnabled(ObjectNames::kSetConfigButton)); // no row is left to send
    EXPECT_FALSE(actionEnabled(ObjectNames::kSkipRowAction));
    EXPECT_TRUE(actionEnabled(ObjectNames::kStartAtRowAction));

    // The session log: each device with its row's label, saved with a byte order mark.
    m_nextPath = pathTo("log.csv");
    menuEntry("Save Session Log…")->trigger();
    const QByteArray log = fileContents(pathTo("log.csv"));
    ASSERT_TRUE(log.startsWith("\xEF\xBB\xBFtime,device address,")) << log.left(40).toStdString();
    const QStringList rows = QString::fromUtf8(log.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), kRows + 1);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(rows[i + 1].contains(QStringLiteral(",127.0.0.%1,").arg(i + 2)));
        // The label, then the hardware address (none on loopback), the sheet's row as the
        // spreadsheet numbers it (the header is row 1), whether the packet was sent again and the
        // sheet.
        EXPECT_TRUE(
            rows[i + 1].endsWith(QStringLiteral(",%1,,%2,,shops.csv").arg(labels[i]).arg(i + 2)))
            << rows[i + 1].toStdString();
    }

    // The report names each device with its label and the address it was given (not the one it
    // announced from), as written.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    m_nextPath = pathTo("report.pdf");
    menuEntry("Save Report…")->trigger();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pathTo("report.pdf"), "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Work sheet: shops.csv"));
    const auto named = [&text](const QString& name) {
        return text.contains(QRegularExpression(QRegularExpression::escape(name) + "(?!\\d)"));
    };
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(named(labels[i])) << labels[i].toStdString();
        if ((i + 1) % 4 != 0) {
            EXPECT_TRUE(named(QStringLiteral("192.168.1.%1/24").arg(101 + i))) << i + 1;
        }
        EXPECT_FALSE(named(QStringLiteral("127.0.0.%1").arg(i + 2))) << i + 2;
    }
}

// A report per job: after two sheets in one window session, the report holds the second sheet's
// devices only, with their spreadsheet rows; File → New Job ends the job, and the next report
// starts empty.
TEST_F(WorkSheetWindowTest, TheReportHoldsTheLastSheetsDevicesOnly)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "no pdftotext";
    showWindow();
    openSheet("first.csv", "label\nFirst customer\n");
    click(ObjectNames::kSetConfigButton);
    EXPECT_FALSE(configure("127.0.0.2").isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);

    putFile(pathTo("second.csv"), "label\n高雄店\n\n台南店\n");
    m_nextPath = pathTo("second.csv");
    menuEntry("Open Work Sheet…")->trigger();
    m_messages.clear();
    click(ObjectNames::kSetConfigButton);
    EXPECT_FALSE(configure("127.0.0.3").isEmpty());
    EXPECT_FALSE(configure("127.0.0.4").isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);

    m_nextPath = pathTo("report.pdf");
    menuEntry("Save Report…")->trigger();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pathTo("report.pdf"), "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Work sheet: second.csv")) << text.toStdString();
    EXPECT_TRUE(text.contains("高雄店")) << text.toStdString();
    EXPECT_TRUE(text.contains("台南店")) << text.toStdString();
    EXPECT_FALSE(text.contains("First customer")) << text.toStdString();
    EXPECT_FALSE(text.contains("first.csv")) << text.toStdString();

    // A new job: the unsaved log is asked about first, the sheet is closed, and the next report
    // has nothing to hold.
    QStringList asked;
    Messages::setQuestionHook([&asked](const QString& text) {
        asked << text;
        return Messages::Answer::Discard;
    });
    menuEntry("New Job")->trigger();
    Messages::setQuestionHook({});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("before starting a new job")) << asked[0].toStdString();
    EXPECT_FALSE(actionEnabled(ObjectNames::kCloseWorkSheetAction));
    m_messages.clear();
    menuEntry("Save Report…")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("the report would be empty")) << m_messages[0].toStdString();
}

// Two sheets in one window session: a row of the second whose address the first sheet's row was
// given is refused for that row, in the status line and a message that name the row, the device
// that has the address and how to go on, in either language; nothing is sent.
TEST_F(WorkSheetWindowTest, ARowWhoseAddressAnotherSheetGaveIsRefused)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    const QByteArray head = "label,mode,address,prefix,gateway\n";
    openSheet("first.csv", head + "Shop A,static,192.168.5.10,24,192.168.5.1\n");
    click(ObjectNames::kSetConfigButton);
    EXPECT_FALSE(configure("127.0.0.2").isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);

    putFile(pathTo("second.csv"), head + "高雄店,static,192.168.5.10,24,192.168.5.1\n");
    m_nextPath = pathTo("second.csv");
    menuEntry("Open Work Sheet…")->trigger();
    const QString english = "Row 2 (高雄店): the session log shows 192.168.5.10 given already to "
                            "the device labelled \"Shop A\" on the work sheet first.csv. One "
                            "address cannot go to two devices: skip row 2, or give it another "
                            "address in the sheet.";
    const QString chinese = "工作記錄顯示第 2 列（高雄店）的位址 192.168.5.10 已分配給設備設定表 "
                            "first.csv 中名稱為「Shop A」的設備。同一個位址不能給兩台設備，請略過"
                            "第 2 列，或在設備設定表中改填其他位址。";
    for (const char* language : {ObjectNames::kEnglishButton, ObjectNames::kChineseButton}) {
        SCOPED_TRACE(language);
        click(language);
        const QString expected = language == ObjectNames::kEnglishButton ? english : chinese;
        m_messages.clear();
        QTest::mouseClick(get(ObjectNames::kSetConfigButton), Qt::LeftButton);
        ASSERT_EQ_SOON(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0], expected);
        EXPECT_TRUE(statusText().contains(expected)) << statusText().toStdString();
        EXPECT_TRUE(isEnabled(ObjectNames::kSetConfigButton)); // still on the row: skip or fix it
    }
    click(ObjectNames::kEnglishButton);
    // Only the first sheet's device was configured.
    m_nextPath = pathTo("log.csv");
    menuEntry("Save Session Log…")->trigger();
    const QList<QByteArray> lines = fileContents(pathTo("log.csv")).split('\n');
    ASSERT_EQ(lines.size(), 3); // header, one row, the end
    EXPECT_TRUE(lines[1].endsWith(",Shop A,,2,,first.csv\r")) << lines[1].toStdString();
}

// One shop, one row number, as the spreadsheet shows it (an empty row before it): the status line,
// a refusal of the sheet, quorvane-cli's --from-row, the session log and the report all call it
// row 4.
TEST_F(WorkSheetWindowTest, AShopHasOneRowNumberEverywhere)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    const QByteArray head = "label,phone1\nShop A,0912345678\n,\n";
    putFile(pathTo("bad.csv"), head + "高雄店,12\n");
    m_nextPath = pathTo("bad.csv");
    menuEntry("Open Work Sheet…")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("Row 4, column phone1:")) << m_messages[0].toStdString();
    m_messages.clear();

    m_nextPath = pathTo("base.json");
    shortcut(Qt::Key_S);
    putFile(pathTo("shops.csv"), head + "高雄店,0912345679\n");
    QProcess cli;
    cli.start(QStringLiteral(QUORVANE_CLI),
              {"show", pathTo("base.json"), "--sheet", pathTo("shops.csv"), "--from-row", "3"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Windows programs end their lines with CR LF.
    const QString shown = QString::fromUtf8(cli.readAllStandardOutput()).remove('\r');
    EXPECT_TRUE(shown.startsWith("row 4: 高雄店\n")) << shown.toStdString();

    m_nextPath = pathTo("shops.csv");
    menuEntry("Open Work Sheet…")->trigger();
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    menuEntry("Skip Row")->trigger();
    EXPECT_TRUE(statusText().endsWith("\nNext: row 4 (2 of 2) — 高雄店"))
        << statusText().toStdString();
    click(ObjectNames::kSetConfigButton);
    EXPECT_FALSE(configure("127.0.0.2").isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);

    m_nextPath = pathTo("log.csv");
    menuEntry("Save Session Log…")->trigger();
    EXPECT_TRUE(fileContents(pathTo("log.csv")).endsWith(",高雄店,,4,,shops.csv\r\n"))
        << fileContents(pathTo("log.csv")).toStdString();

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    m_nextPath = pathTo("report.pdf");
    menuEntry("Save Report…")->trigger();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {"-layout", "-enc", "UTF-8", pathTo("report.pdf"), "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("(^|\\n)\\s*4\\s+高雄店\\s")))
        << text.toStdString();
}

// A row configured already in this program run is sent again only when the user says so.
TEST_F(WorkSheetWindowTest, ADoneRowIsSentAgainOnlyWhenTheUserSaysSo)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    openSheet("two.csv", "label\nA\nB\n");
    menuEntry("Skip Row")->trigger();
    click(ObjectNames::kSetConfigButton);
    EXPECT_FALSE(configure("127.0.0.2").isEmpty()); // B
    ASSERT_EQ_SOON(m_messages.size(), 1);

    const auto startAtRow = [this](const char* row) {
        whenShown<QInputDialog>([row](QInputDialog* dialog) {
            QSpinBox* spin = dialog->findChild<QSpinBox*>();
            ASSERT_TRUE(spin);
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin, row);
            QTest::keyClick(spin, Qt::Key_Return);
        });
        menuEntry("Start at Row…")->trigger();
    };
    QStringList asked;
    bool answer = false;
    Messages::setConfirmHook([&asked, &answer](const QString& text) {
        asked << text;
        return answer;
    });
    startAtRow("3");
    EXPECT_TRUE(statusText().endsWith("\nNext: row 3 (2 of 2) — B")) << statusText().toStdString();
    click(ObjectNames::kSetConfigButton); // No: B is passed over, and no row is left
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "Row 3 (B) was configured already in this session. Send it again?");
    EXPECT_EQ(waitingPort(), 0);
    EXPECT_TRUE(statusText().endsWith("\nEvery row of the work sheet two.csv is done."))
        << statusText().toStdString();

    startAtRow("3");
    answer = true;
    m_messages.clear();
    click(ObjectNames::kSetConfigButton);
    Messages::setConfirmHook({});
    EXPECT_FALSE(configure("127.0.0.3").isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);
    EXPECT_EQ(asked.size(), 2);

    // A, never sent, is sent without a question.
    startAtRow("2");
    m_messages.clear();
    click(ObjectNames::kSetConfigButton);
    EXPECT_FALSE(configure("127.0.0.4").isEmpty());
    EXPECT_EQ(asked.size(), 2);
}

// Skip Row and Start at Row choose the row the next device gets, the form and the status line
// follow in both languages, one device at a time works as without a sheet, and Close Work Sheet
// gives back the form's own values and editing.
TEST_F(WorkSheetWindowTest, RowsCanBeSkippedAndChosenAndClosingGivesTheFormBack)
{
    showWindow();
    setRow(0, "0911111111");
    choose(ObjectNames::kPhoneCountBox, "1");
    type(ObjectNames::kScreenOffEdit, "30");
    const QStringList own = visibleState();
    const QByteArray sheet = "label;phone1;mode;address;prefix;gateway\n"
                             "A;0922000001;dhcp;;;\n"
                             "B;0922000002;static;10.0.0.20;24;10.0.0.1\n"
                             "C;;static;10.0.0.30;24;10.0.0.1\n"
                             "D;0922000004;;;;\n";
    openSheet("four.csv", sheet);
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_TRUE(statusText().endsWith("\nNext: row 2 (1 of 4) — A")) << statusText().toStdString();
    EXPECT_FALSE(menuEntry("Open Settings…")->isEnabled()); // the form is the sheet's now

    // What the same reader gives for each row, on top of the form's values.
    Profile base;
    base.screenOffSeconds = 30;
    base.phones = {"0911111111"};
    const WorkSheetResult parsed = parseWorkSheet(sheet.toStdString(), base);
    ASSERT_TRUE(parsed.accepted());
    const auto packet = [&parsed](int row) {
        const ConfigPacket bytes = encodeConfigPacket(toConfigRecord(parsed.rows[row].profile));
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    };

    fromFileMenu(Qt::Key_R); // Skip Row
    EXPECT_TRUE(statusText().endsWith("\nNext: row 3 (2 of 4) — B")) << statusText().toStdString();
    EXPECT_EQ(columnTexts(phoneList(), 1).value(0), "0922000002");
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(), "10.0.0.20");
    click(ObjectNames::kChineseButton);
    EXPECT_TRUE(statusText().endsWith("\n下一列：第 3 列（第 2 筆，共 4 筆）——B"))
        << statusText().toStdString();
    click(ObjectNames::kEnglishButton);

    // Start at Row… asks in a box of its own, which the keyboard fills in.
    whenShown<QInputDialog>([](QInputDialog* dialog) {
        QSpinBox* spin = dialog->findChild<QSpinBox*>();
        ASSERT_TRUE(spin);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, "5"); // the spreadsheet's row of D
        QTest::keyClick(spin, Qt::Key_Return);
    });
    menuEntry("Start at Row…")->trigger();
    EXPECT_TRUE(statusText().endsWith("\nNext: row 5 (4 of 4) — D")) << statusText().toStdString();

    // One device at a time: the check box taken off, Set Config answers one and says so.
    QTest::mouseClick(get(ObjectNames::kSeveralDevicesCheck), Qt::LeftButton);
    click(ObjectNames::kSetConfigButton);
    EXPECT_EQ(announce().toHex(), packet(3).toHex());
    ASSERT_EQ_SOON(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("Set Config Succ. IP: 127.")); // Wine: 127.0.0.1
    EXPECT_TRUE(statusText().endsWith("\nEvery row of the work sheet four.csv is done."))
        << statusText().toStdString();
    EXPECT_FALSE(isEnabled(ObjectNames::kSetConfigButton));
    click(ObjectNames::kChineseButton);
    EXPECT_TRUE(statusText().endsWith("\n設備設定表 four.csv 的每一列都已完成。"))
        << statusText().toStdString();
    click(ObjectNames::kEnglishButton);

    whenShown<QInputDialog>([](QInputDialog* dialog) {
        QSpinBox* spin = dialog->findChild<QSpinBox*>();
        ASSERT_TRUE(spin);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, "4"); // C's
        QTest::keyClick(spin, Qt::Key_Return);
    });
    menuEntry("Start at Row…")->trigger();
    m_messages.clear();
    click(ObjectNames::kSetConfigButton);
    // The same device again, once its hold-off is over: row C, the form's phone, its own address.
    EXPECT_EQ(configure("127.1.2.3").toHex(), packet(2).toHex());
    ASSERT_EQ_SOON(m_messages.size(), 1);
    // D was configured already in this session: the cursor passes over it.
    EXPECT_TRUE(statusText().endsWith("\nEvery row of the work sheet four.csv is done."))
        << statusText().toStdString();

    // The session log window names each device's label, sheet and row, with the hardware address
    // beside them; its headings follow the language.
    menuEntry("Session Log")->trigger();
    auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow);
    ASSERT_TRUE(log);
    auto* table = log->findChild<QTableView*>();
    const QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 2);
    const QStringList headings{"Label", "Work sheet", "Row", "Device", "Hardware address"};
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), headings[column - 1]);
        EXPECT_EQ(table->isColumnHidden(column), column == 5); // loopback has no hardware address
    }
    EXPECT_EQ(model->index(0, 1).data().toString(), "D");
    EXPECT_EQ(model->index(0, 2).data().toString(), "four.csv");
    EXPECT_EQ(model->index(0, 3).data().toString(), "5");
    EXPECT_EQ(model->index(1, 1).data().toString(), "C");
    EXPECT_EQ(model->index(1, 5).data().toString(), "");
    click(ObjectNames::kChineseButton);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "設備設定表");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "列號");
    click(ObjectNames::kEnglishButton);
    log->close();

    // Closing the sheet gives back the form as the user left it, editable again.
    menuEntry("Close Work Sheet")->trigger();
    EXPECT_FALSE(statusText().contains("work sheet")) << statusText().toStdString();
    EXPECT_EQ(formState(visibleState()), formState(own));
    expectIdle();
    EXPECT_FALSE(actionEnabled(ObjectNames::kCloseWorkSheetAction));
    EXPECT_FALSE(actionEnabled(ObjectNames::kSkipRowAction));
}

// File → New Job leaves the user's own form and choice of several devices as they were without a
// sheet, and gives them back when it closes one.
TEST_F(WorkSheetWindowTest, NewJobGivesTheFormBackAsTheUserLeftIt)
{
    showWindow();
    auto* several = get<QCheckBox>(ObjectNames::kSeveralDevicesCheck);
    click(ObjectNames::kSeveralDevicesCheck);
    ASSERT_TRUE(several->isChecked());
    menuEntry("New Job")->trigger();
    EXPECT_TRUE(several->isChecked());

    click(ObjectNames::kSeveralDevicesCheck); // one device at a time
    ASSERT_FALSE(several->isChecked());
    setRow(0, QStringLiteral("0912345678"));
    const QStringList own = visibleState();
    openSheet("shops.csv", "label,phone1\nShop 1,0933333333\n");
    EXPECT_TRUE(several->isChecked());
    EXPECT_NE(formState(visibleState()), formState(own)); // the form shows the row
    menuEntry("New Job")->trigger();
    EXPECT_FALSE(actionEnabled(ObjectNames::kCloseWorkSheetAction));
    EXPECT_EQ(formState(visibleState()), formState(own));
    EXPECT_FALSE(several->isChecked());
}

// A sheet that cannot be used is refused with every error, row, column and rule named, and the
// window stays as it was.
TEST_F(WorkSheetWindowTest, RefusedSheetChangesNothing)
{
    showWindow();
    const QStringList before = visibleState();
    QByteArray bad = "label,phone1\n";
    for (int i = 0; i < 25; ++i)
        bad += "Shop " + QByteArray::number(i) + ",912345678\n";
    putFile(pathTo("bad.csv"), bad);
    QDir(m_dir.path()).mkdir("folder.csv");
    const struct {
        QString path;
        const char* starts;
    } cases[] = {
        {pathTo("bad.csv"), "Cannot use the work sheet bad.csv:\nRow 2, column phone1: "},
        {pathTo("folder.csv"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_messages.clear();
        m_nextPath = c.path;
        menuEntry("Open Work Sheet…")->trigger();
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(QString::fromUtf8(c.starts)))
            << m_messages[0].toStdString();
        EXPECT_EQ(visibleState(), before);
        EXPECT_FALSE(actionEnabled(ObjectNames::kCloseWorkSheetAction));
    }
    // At most 20 errors are listed; the rest are counted.
    m_messages.clear();
    m_nextPath = pathTo("bad.csv");
    menuEntry("Open Work Sheet…")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].count("\nRow "), 20);
    EXPECT_TRUE(m_messages[0].contains("\nErrors not listed: 5.\n")) << m_messages[0].toStdString();
    click(ObjectNames::kChineseButton);
    m_messages.clear();
    menuEntry("開啟設備設定表(W)…")->trigger();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains("第 2 列「phone1」欄")) << m_messages[0].toStdString();
}

#ifdef Q_OS_LINUX
// A device on a link of its own, played by the simulator in a network namespace: the window learns
// its hardware address a moment after the reply, and the session log names it beside the label.
TEST_F(WorkSheetWindowTest, LogsTheHardwareAddressOfADeviceOnTheLink)
{
    DeviceNamespace ns(214); // not the neighbour table test's subnets
    const QString why = ns.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    showWindow();
    openSheet("one.csv", "label\nCabinet 7\n");
    click(ObjectNames::kSetConfigButton);
    QProcess device;
    device.start(QStringLiteral("ip"),
                 {"netns", "exec", ns.name(), QStringLiteral(QUORVANE_DEVICE_SIM), "--host",
                  ns.hostAddress(), "--port", QString::number(waitingPort()), "--interval", "20",
                  "--timeout", "10"});
    (void)QTest::qWaitFor([&device] { return device.state() == QProcess::NotRunning; }, 20000);
    ASSERT_EQ(device.exitCode(), 0) << device.readAllStandardError().toStdString();
    ASSERT_EQ_SOON(m_messages.size(), 1); // the sheet's only row is done

    menuEntry("Session Log")->trigger();
    auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow);
    ASSERT_TRUE(log);
    auto* table = log->findChild<QTableView*>();
    const QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 4).data().toString(), ns.deviceAddress());
    ASSERT_EQ_SOON(model->index(0, 5).data().toString(), QString(DeviceNamespace::kDeviceMac));
    EXPECT_FALSE(table->isColumnHidden(1));
    EXPECT_FALSE(table->isColumnHidden(5));
    log->close();

    m_nextPath = pathTo("log.csv");
    menuEntry("Save Session Log…")->trigger();
    EXPECT_TRUE(
        fileContents(pathTo("log.csv")).endsWith(",Cabinet 7,02:51:0a:7e:00:2d,2,,one.csv\r\n"))
        << fileContents(pathTo("log.csv")).toStdString();
}
#endif

} // namespace
