// ProvisioningSession without a window: its work sheet's cursor, its runs and its records, with
// devices played by sockets on loopback addresses 127.0.0.x.

#include "provisioning/provisioning_session.h"

#include "tests/device_namespace.h"
#include "tests/eventually.h"
#include "tests/loopback_device.h"
#include "tests/packet_bytes.h"

#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvane;

using namespace std::chrono_literals;

namespace {

Profile withPhone(const char* phone)
{
    Profile settings;
    settings.screenOffSeconds = 60;
    settings.phones = {phone};
    return settings; // DHCP: no address to refuse
}

// sheetRow: the row as the spreadsheet numbers it.
WorkSheetRow labelledRow(const char* label, const char* phone, int sheetRow)
{
    WorkSheetRow row;
    row.row = sheetRow;
    row.label = label;
    row.profile = withPhone(phone);
    return row;
}

// An empty line before Shop 3: it is on the spreadsheet's row 5.
const std::vector<WorkSheetRow> kShops = {labelledRow("Shop 1", "0911111111", 2),
                                          labelledRow("Shop 2", "0922222222", 3),
                                          labelledRow("Shop 3", "0933333333", 5)};

RunOptions runOptions()
{
    RunOptions options;
    options.port = 0;
    options.minInterval = 0s;
    options.holdOff = 10s;
    return options;
}

QStringList labelsOf(const SessionLog& records)
{
    QStringList labels;
    for (const ConfiguredDevice& device : records.rows())
        labels << device.label;
    return labels;
}

QList<int> sheetRowsOf(const SessionLog& records)
{
    QList<int> rows;
    for (const ConfiguredDevice& device : records.rows())
        rows << device.sheetRow;
    return rows;
}

} // namespace

// Open, skip, start at and close move the cursor and say so; the status names the next row.
TEST(ProvisioningSessionTest, TheSheetsCursorMovesAsTheUserChooses)
{
    ProvisioningSession session(runOptions());
    QSignalSpy changed(&session, &ProvisioningSession::sheetChanged);
    EXPECT_EQ(session.nextRow(), nullptr);
    session.skipRow(); // no sheet: nothing to skip
    EXPECT_EQ(changed.count(), 0);

    session.openSheet("shops.csv", kShops, withPhone("0900000000"));
    EXPECT_TRUE(session.hasSheet());
    EXPECT_EQ(session.sheetFile(), "shops.csv");
    EXPECT_EQ(session.sheetBase()->phones, withPhone("0900000000").phones);
    EXPECT_EQ(session.sheetRowCount(), 3);
    EXPECT_EQ(session.nextSheetRow(), 0);
    EXPECT_EQ(session.status().sheetLabel, "Shop 1");

    const struct {
        const char* step;
        std::function<void()> act;
        int next;
        const char* label; // of the next row; empty once every row is done
    } steps[] = {
        {"skip", [&] { session.skipRow(); }, 1, "Shop 2"},
        {"start at row 3", [&] { session.startAtRow(2); }, 2, "Shop 3"},
        {"skip the last", [&] { session.skipRow(); }, 3, ""},
        {"start past the end", [&] { session.startAtRow(7); }, 3, ""},
        {"start before the first", [&] { session.startAtRow(-1); }, 0, "Shop 1"},
        {"start at the spreadsheet's row 3", [&] { session.startAtSpreadsheetRow(3); }, 1,
         "Shop 2"},
        {"start at the empty row 4", [&] { session.startAtSpreadsheetRow(4); }, 2, "Shop 3"},
        {"start past the last row", [&] { session.startAtSpreadsheetRow(6); }, 3, ""},
        {"start at the header", [&] { session.startAtSpreadsheetRow(1); }, 0, "Shop 1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        changed.clear();
        step.act();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(session.nextSheetRow(), step.next);
        EXPECT_EQ(session.status().sheetNext, step.next + 1);
        const int sheetRows[] = {2, 3, 5, 0};
        EXPECT_EQ(session.status().sheetNextRow, sheetRows[step.next]);
        EXPECT_EQ(session.status().sheetLabel, step.label);
        EXPECT_EQ(session.nextRow() == nullptr, QString(step.label).isEmpty());
    }

    changed.clear();
    session.closeSheet();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(session.hasSheet());
    EXPECT_FALSE(session.sheetBase());
    EXPECT_TRUE(session.status().sheetFile.isEmpty());
    EXPECT_EQ(session.jobSheetFile(), "shops.csv"); // the report still names it
}

// Each device gets the row the cursor names, with its label; after the last row the run ends by
// itself, and the records keep every device in order.
TEST(ProvisioningSessionTest, DevicesTakeTheRowsFromTheCursorOnAndTheRunEndsAfterTheLast)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    ProvisioningSession session(runOptions());
    QSignalSpy configured(&session, &ProvisioningSession::deviceConfigured);
    QSignalSpy finished(&session, &ProvisioningSession::finished);
    session.openSheet("shops.csv", kShops, withPhone("0900000000"));
    session.skipRow();
    session.start(withPhone("0999999999"), true);
    ASSERT_TRUE(session.isRunning());
    const quint16 port = session.run()->localPort();

    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(kShops[1].profile));
    EXPECT_EQ(session.nextSheetRow(), 2);
    EXPECT_TRUE(session.isRunning());
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(kShops[2].profile));

    EXPECT_FALSE(session.isRunning());
    EXPECT_TRUE(portIsFree(port));
    EXPECT_EQ(session.nextRow(), nullptr);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].value<RunEnd>(), RunEnd::CountReached);
    EXPECT_EQ(finished[0][1].toString(), "configured 2 devices");
    EXPECT_EQ(session.status().phase, WaitStatus::Phase::Stopped);
    EXPECT_EQ(configured.count(), 2);
    EXPECT_EQ(labelsOf(session.records()), (QStringList{"Shop 2", "Shop 3"}));
    EXPECT_EQ(session.records().rows()[1].device, b.address());
    EXPECT_EQ(session.records().rows()[0].sheetRow, 3); // the spreadsheet's rows
    EXPECT_EQ(session.records().rows()[1].sheetRow, 5);

    // With no row left there is nothing to start; starting again at a row goes on from there, and
    // the records keep what the first run did.
    session.start(withPhone("0999999999"), true);
    EXPECT_FALSE(session.isRunning());
    session.startAtRow(0);
    session.start(withPhone("0999999999"), false);
    LoopbackDevice c("127.0.0.4");
    EXPECT_EQ(c.announceUntilAnswered(session.run()->localPort()), bytesOf(kShops[0].profile));
    EXPECT_FALSE(session.isRunning()); // one device only
    EXPECT_EQ(session.status().phase, WaitStatus::Phase::Configured);
    EXPECT_EQ(labelsOf(session.records()), (QStringList{"Shop 2", "Shop 3", "Shop 1"}));
    EXPECT_EQ(sheetRowsOf(session.records()), (QList<int>{3, 5, 2}));
    EXPECT_EQ(session.nextSheetRow(), 3); // Shop 2 and Shop 3 are done: passed over
    EXPECT_EQ(session.doneRowCount(), 3);
}

// Without a sheet the settings go out; Stop ends the wait at once and the status says so.
TEST(ProvisioningSessionTest, StopEndsTheWaitWithoutSending)
{
    ProvisioningSession session(runOptions());
    QSignalSpy running(&session, &ProvisioningSession::runningChanged);
    session.start(withPhone("0912345678"), true);
    ASSERT_TRUE(session.isRunning());
    const quint16 port = session.run()->localPort();
    EXPECT_EQ(session.status().phase, WaitStatus::Phase::Waiting);
    EXPECT_EQ(session.status().port, port);

    LoopbackDevice a("127.0.0.2");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(withPhone("0912345678")));
    ASSERT_EQ_SOON(session.status().configured, 1);
    EXPECT_EQ(labelsOf(session.records()), QStringList{QString()}); // no sheet, no label
    session.stop();
    EXPECT_FALSE(session.isRunning());
    EXPECT_TRUE(portIsFree(port));
    EXPECT_EQ(session.status().phase, WaitStatus::Phase::Stopped);
    EXPECT_EQ(running.count(), 2);
    session.stop(); // stopped already: nothing more happens
    EXPECT_EQ(running.count(), 2);
}

// A row whose address is this PC's own is not given: the run ends, nothing is recorded, the cursor
// stays on that row and the status says why.
TEST(ProvisioningSessionTest, ARefusedAddressEndsTheRunAndKeepsTheRow)
{
    RunOptions options = runOptions();
    options.localAddresses = [] {
        return QList<LocalAddress>{{"eth0", 2, QHostAddress("192.168.1.23"), 24, false}};
    };
    ProvisioningSession session(options);
    QSignalSpy refused(&session, &ProvisioningSession::addressRefused);
    WorkSheetRow row = labelledRow("Shop 1", "0911111111", 2);
    row.profile.mode = AddressMode::Static;
    row.profile.address = {192, 168, 1, 23};
    row.profile.prefix = 24;
    row.profile.gateway = {192, 168, 1, 1};
    session.openSheet("shops.csv", {row}, withPhone("0900000000"));
    session.start(withPhone("0900000000"), true);

    ASSERT_EQ_SOON(refused.count(), 1);
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(refused[0][0].value<RefusedAddress>().problem, AddressToGiveProblem::ThisPc);
    EXPECT_EQ(session.status().phase, WaitStatus::Phase::Ended);
    EXPECT_TRUE(session.status().reason.contains("192.168.1.23"));
    // The row, as the spreadsheet numbers it, and how to go on.
    EXPECT_TRUE(session.status().reason.startsWith("Row 2, column address: 192.168.1.23 is "))
        << session.status().reason.toStdString();
    EXPECT_TRUE(session.status().reason.contains("Skip the row, or give it another address"))
        << session.status().reason.toStdString();
    EXPECT_TRUE(session.records().isEmpty());
    EXPECT_EQ(session.nextSheetRow(), 0);

    // Another sheet opened: that sheet's refusal no longer stands in the status.
    session.openSheet("other.csv", kShops, withPhone("0900000000"));
    EXPECT_EQ(session.status().phase, WaitStatus::Phase::Ready);
    EXPECT_TRUE(session.status().reason.isEmpty());
}

// A job continued by other runs, as a log hands on what it gave: from another PC, the same run
// again, and again on the PC that holds a row's address. No address and no row is given twice;
// the row whose address is this PC's is refused alone, named with how to go on.
TEST(ProvisioningSessionTest, AContinuedJobGivesNoAddressAndNoRowTwice)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const auto staticRow = [](const char* label, int sheetRow, quint8 last) {
        WorkSheetRow row = labelledRow(label, "0911111111", sheetRow);
        row.profile.mode = AddressMode::Static;
        row.profile.address = {192, 168, 1, last};
        row.profile.prefix = 24;
        row.profile.gateway = {192, 168, 1, 1};
        return row;
    };
    // As the sheet plans them: the same on every PC.
    const std::vector<WorkSheetRow> rows = {staticRow("A", 2, 10), staticRow("B", 3, 11),
                                            staticRow("C", 4, 12)};
    const struct {
        const char* name;
        const char* thisPc;
        const char* expected; // the label sent, empty: none
    } runs[] = {
        {"first, this PC 192.168.1.20", "192.168.1.20", "A"},
        {"continued from another PC", "10.0.0.5", "B"},
        {"the same again, on the PC that holds C's address", "192.168.1.12", ""},
    };
    QList<ConfiguredDevice> given; // what the log holds
    int device = 2;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        RunOptions options = runOptions();
        const QString thisPc = r.thisPc;
        options.localAddresses = [thisPc] {
            return QList<LocalAddress>{{"eth0", 2, QHostAddress(thisPc), 24, false}};
        };
        ProvisioningSession session(options);
        for (const ConfiguredDevice& logged : given)
            session.addGiven(logged.record.address, logged.label, logged.sheet);
        session.openSheet("shops.csv", rows, withPhone("0900000000"));
        session.setRedoRows(false);
        EXPECT_EQ(session.doneRowCount(), given.size());
        QSignalSpy refused(&session, &ProvisioningSession::addressRefused);
        session.start(withPhone("0900000000"), false);
        if (QString(r.expected).isEmpty()) {
            ASSERT_EQ_SOON(refused.count(), 1);
            EXPECT_TRUE(session.records().isEmpty());
            EXPECT_EQ(session.nextRow()->label, "C"); // not passed on to a later row
            const QString& reason = session.status().reason;
            EXPECT_TRUE(reason.contains("4") && reason.contains("192.168.1.12") &&
                        reason.contains("Skip the row"))
                << reason.toStdString();
            continue;
        }
        LoopbackDevice d(QStringLiteral("127.0.0.%1").arg(device++).toLatin1().constData());
        EXPECT_FALSE(d.announceUntilAnswered(session.run()->localPort()).isEmpty());
        ASSERT_EQ_SOON(session.records().rows().size(), 1);
        EXPECT_EQ(session.records().rows()[0].label, r.expected);
        given.append(session.records().rows()[0]);
    }
    ASSERT_EQ(given.size(), 2);
    EXPECT_NE(given[0].record.address, given[1].record.address);
    EXPECT_NE(given[0].sheetRow, given[1].sheetRow);
}

namespace {

WorkSheetRow staticRow(const char* label, int sheetRow, quint8 last)
{
    WorkSheetRow row = labelledRow(label, "0911111111", sheetRow);
    row.profile.mode = AddressMode::Static;
    row.profile.address = {192, 168, 1, last};
    row.profile.prefix = 24;
    row.profile.gateway = {192, 168, 1, 1};
    return row;
}

RunOptions anotherPcOptions()
{
    RunOptions options = runOptions();
    options.localAddresses = [] {
        return QList<LocalAddress>{{"eth0", 2, QHostAddress("10.0.0.5"), 24, false}};
    };
    return options;
}

} // namespace

// A row whose address the log holds for another device (another label, none, or the same label of
// another sheet) is refused for that row: nothing is sent, the cursor stays on it, and the status
// names the row, the device that has the address and how to go on. The row's own address, logged
// for that row, may go to it again.
TEST(ProvisioningSessionTest, ARowsAddressGivenToAnotherDeviceIsRefusedForThatRow)
{
    const std::vector<WorkSheetRow> rows = {staticRow("A", 2, 10), staticRow("B", 3, 12)};
    const struct {
        const char* name;
        const char* label; // of the device the log gave 192.168.1.10
        const char* sheet;
        const char* said; // in the refusal; empty: A may be sent again
    } cases[] = {
        {"another label", "Z", "shops.csv",
         "Row 2 (A): the session log shows 192.168.1.10 given already to the device labelled "
         "\"Z\" on the work sheet shops.csv. One address cannot go to two devices: skip row 2, "
         "or give it another address in the sheet."},
        {"a device without a sheet", "", "",
         "Row 2 (A): the session log shows 192.168.1.10 given already to a device without a "
         "label."},
        {"the same label on another sheet", "A", "other.csv",
         "given already to the device labelled \"A\" on the work sheet other.csv."},
        {"another label in a log from before sheets", "Z", "",
         "given already to the device labelled \"Z\". One address"},
        {"the row's own, sent again", "A", "shops.csv", ""},
        {"the row's own in a log from before sheets", "A", "", ""},
        {"the row's own, the sheet's name in other letter case", "A", "SHOPS.CSV", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProvisioningSession session(anotherPcOptions());
        session.addGiven(Ipv4Octets{192, 168, 1, 10}, c.label, c.sheet);
        session.openSheet("shops.csv", rows, withPhone("0900000000"));
        session.setRedoRows(true);
        QSignalSpy refused(&session, &ProvisioningSession::addressRefused);
        session.start(withPhone("0900000000"), true);
        if (QString(c.said).isEmpty()) {
            EXPECT_TRUE(session.isRunning());
            EXPECT_FALSE(session.otherHolder(rows[0]));
            continue;
        }
        ASSERT_EQ_SOON(refused.count(), 1);
        EXPECT_EQ(refused[0][0].value<RefusedAddress>().problem, AddressToGiveProblem::GivenBefore);
        EXPECT_EQ(refused[0][0].value<RefusedAddress>().givenTo.label, c.label);
        EXPECT_FALSE(session.isRunning());
        EXPECT_EQ(session.status().phase, WaitStatus::Phase::Ended);
        EXPECT_TRUE(session.status().reason.contains(c.said))
            << session.status().reason.toStdString();
        EXPECT_EQ(session.nextRow()->label, "A"); // not passed on to B
        EXPECT_TRUE(session.records().isEmpty());
    }
}

// In a run, a later row's address held by another device ends the run at that row when its device
// comes: it is not sent, and no later row takes its place.
TEST(ProvisioningSessionTest, ALaterRowGivenToAnotherDeviceEndsTheRunAtThatRow)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const std::vector<WorkSheetRow> rows = {staticRow("A", 2, 10), staticRow("B", 3, 12),
                                            staticRow("C", 4, 13)};
    ProvisioningSession session(anotherPcOptions());
    session.addGiven(Ipv4Octets{192, 168, 1, 12}, "Z", "shops.csv");
    session.openSheet("shops.csv", rows, withPhone("0900000000"));
    QSignalSpy refused(&session, &ProvisioningSession::addressRefused);
    session.start(withPhone("0900000000"), true);
    ASSERT_TRUE(session.isRunning());
    const quint16 port = session.run()->localPort();
    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(rows[0].profile));
    b.announce(port);
    ASSERT_EQ_SOON(refused.count(), 1);
    EXPECT_FALSE(b.wasAnswered());
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(labelsOf(session.records()), QStringList{"A"});
    EXPECT_EQ(session.records().rows()[0].sheet, "shops.csv"); // the log's sheet column
    EXPECT_EQ(session.nextRow()->label, "B");
    EXPECT_TRUE(session.status().reason.startsWith("Row 3 (B): the session log shows 192.168.1.12 "
                                                   "given already to the device labelled \"Z\""))
        << session.status().reason.toStdString();
}

// A label is done on the sheet the log names for it: a label of another sheet is not, one of a log
// from before the sheet column is, on every sheet.
TEST(ProvisioningSessionTest, ALabelIsDoneOnlyOnItsOwnSheet)
{
    const struct {
        const char* name;
        const char* sheet; // where the log gave "Shop 1"
        bool done;
    } cases[] = {
        {"this sheet", "shops.csv", true},
        {"this sheet, other letter case", "Shops.CSV", true},
        {"another sheet", "flats.csv", false},
        {"a log from before sheets", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProvisioningSession session(runOptions());
        session.addGiven(std::nullopt, "Shop 1", c.sheet);
        session.openSheet("shops.csv", kShops, withPhone("0900000000"));
        session.setRedoRows(false);
        EXPECT_EQ(session.isRowDone(kShops[0]), c.done);
        EXPECT_EQ(session.doneRowCount(), c.done ? 1 : 0);
        EXPECT_EQ(session.nextRow()->label, c.done ? "Shop 2" : "Shop 1");
        EXPECT_EQ(session.rowsLeft(), c.done ? 2 : 3);
    }
}

// A record keeper (the console's log file) that cannot take a device's record: the device gets no
// packet, the run ends, and neither the records nor the cursor move.
TEST(ProvisioningSessionTest, ALogThatCannotTakeTheRowStopsTheRunBeforeTheAnswer)
{
    ProvisioningSession session(runOptions());
    QList<ConfiguredDevice> offered;
    session.setRecordKeeper(
        [&offered](const ConfiguredDevice& device) {
            offered.append(device);
            return false;
        },
        [] {});
    QSignalSpy notKept(&session, &ProvisioningSession::recordNotKept);
    session.openSheet("shops.csv", kShops, withPhone("0900000000"));
    session.start(withPhone("0900000000"), true);
    const quint16 port = session.run()->localPort();

    LoopbackDevice a("127.0.0.2");
    a.announce(port);
    ASSERT_EQ_SOON(notKept.count(), 1);
    EXPECT_FALSE(session.isRunning());
    EXPECT_TRUE(portIsFree(port));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].label, "Shop 1"); // the keeper is given the row's label
    EXPECT_EQ(offered[0].device, a.address());
    EXPECT_FALSE(a.wasAnswered());
    EXPECT_TRUE(session.records().isEmpty());
    EXPECT_EQ(session.nextSheetRow(), 0);
}

// A device a log names as answered moments ago is held off as the session's own would be; one on
// loopback never waits for a hardware address.
TEST(ProvisioningSessionTest, DevicesFromALogAreHeldOff)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    ProvisioningSession session(runOptions());
    QSignalSpy updated(&session, &ProvisioningSession::deviceUpdated);
    LoopbackDevice logged("127.0.0.2"), fresh("127.0.0.3");
    session.holdOff(logged.address(), 1s);
    session.start(withPhone("0912345678"), true);
    const quint16 port = session.run()->localPort();

    logged.announce(port);
    ASSERT_EQ_SOON(session.run()->heldOffCount(), 1);
    EXPECT_FALSE(logged.wasAnswered());
    EXPECT_EQ(fresh.announceUntilAnswered(port), bytesOf(withPhone("0912345678")));
    ASSERT_EQ_SOON(session.records().rows().size(), 1);
    EXPECT_EQ(session.records().rows()[0].device, fresh.address());
    EXPECT_FALSE(session.awaitsHardwareAddress(0));
    EXPECT_EQ(updated.count(), 0);
}

#ifdef Q_OS_LINUX
// A device on a link of its own, played by the simulator in a network namespace. It announces to
// the link's broadcast address, so this PC learns its hardware address only from the reply: the
// record waits for it, gets it, and says so once.
TEST(ProvisioningSessionTest, FillsInTheHardwareAddressOfADeviceOnTheLink)
{
    DeviceNamespace ns(215); // not the other tests' subnets
    const QString why = ns.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ProvisioningSession session(runOptions());
    QSignalSpy updated(&session, &ProvisioningSession::deviceUpdated);
    session.start(withPhone("0912345678"), false);
    QString broadcast = ns.hostAddress();
    broadcast.replace(broadcast.lastIndexOf('.'), 2, QStringLiteral(".255"));
    QProcess device;
    device.start(QStringLiteral("ip"),
                 {"netns", "exec", ns.name(), QStringLiteral(QUORVANE_DEVICE_SIM), "--host",
                  broadcast, "--port", QString::number(session.run()->localPort()), "--interval",
                  "20", "--timeout", "10"});
    ASSERT_EQ_SOON(session.records().rows().size(), 1);
    ASSERT_EQ_SOON(session.records().rows()[0].hardwareAddress,
                   QString(DeviceNamespace::kDeviceMac));
    EXPECT_FALSE(session.awaitsHardwareAddress(0));
    EXPECT_LE(updated.count(), 1);
    if (!updated.isEmpty()) {
        EXPECT_EQ(updated[0][0].toInt(), 0);
    }
    EXPECT_EQ(session.records().rows()[0].device.toString(), ns.deviceAddress());
    device.waitForFinished(10000);
}
#endif
