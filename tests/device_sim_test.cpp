// End to end: quorvane-device-sim, a process of its own, against a responder in this one.

#include "delivery/delivery_worker.h"
#include "tests/udp_device.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace quorvane;

namespace {

// Longer than the 15 seconds some tests give the simulator, so that its own timeout ends a run
// before this wait does.
constexpr int kWaitMs = 20000;

// The tests below expect exit code 0 for a configuration received, 1 for no reply, 2 for an
// invalid packet and 3 for a bad command line or source address. The initial -1 is none of these.
struct SimRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the simulator to its end while this process's event loop keeps serving the responder.
SimRun runSim(QStringList arguments)
{
    QProcess sim;
    sim.start(QUORVANE_DEVICE_SIM, arguments);
    // These checks are EXPECT_ and not ASSERT_ because GoogleTest's fatal macros work only in
    // functions that return void. After a failure the run goes on, and the caller still gets a
    // result to compare.
    EXPECT_TRUE(sim.waitForStarted()) << sim.errorString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&sim] { return sim.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    // Windows programs end their lines with CR LF; the texts are compared with LF.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return {sim.exitCode(), text(sim.readAllStandardOutput()), text(sim.readAllStandardError())};
}

// Options in more go after the common ones. Tests of the command line itself call runSim()
// directly, so that nothing but the option under test is passed.
QStringList simArguments(quint16 port, QStringList more = {})
{
    return QStringList{"--port", QString::number(port), "--interval", "50"} + more;
}

quorvane::ConfigPacket staticPacket()
{
    quorvane::ConfigRecord record;
    record.screenOff = 60;
    record.phoneCount = 2;
    // A phone slot takes exactly ten characters with no terminating zero. The second number has
    // spaces in it, to show that they reach the simulator's output unchanged.
    std::memcpy(record.phones[0].data(), "0912345678", 10);
    std::memcpy(record.phones[1].data(), "0912 34 56", 10);
    record.addressMode = quorvane::AddressMode::Static;
    record.address = {192, 168, 1, 10};
    record.prefixLength = 24;
    record.gateway = {192, 168, 1, 1};
    return quorvane::encodeConfigPacket(record);
}

TEST(DeviceSimTest, PrintsTheConfigurationTheWorkerSends)
{
    const quorvane::ConfigPacket packet = staticPacket();
    DeliveryWorker worker(packet, 0);
    QList<QHostAddress> devices;
    QObject::connect(&worker, &DeliveryWorker::answered,
                     [&devices](const QHostAddress& device) { devices.append(device); });
    worker.start();
    // Read after start(), since the simulator has to be told the port the worker really listens
    // on.
    const quint16 port = worker.localPort();

    const SimRun run = runSim(simArguments(port, {"--timeout", "15"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared, so a changed space or an added line fails. The time zone comes
    // from the record's defaults, as staticPacket() sets none. The checksum is the last of the 95
    // bytes, index 94, shown as two lower-case hex digits: a value of 10 would read 0x0a.
    EXPECT_EQ(run.out.toStdString(),
              QStringLiteral("Configuration packet from 127.0.0.1:%1 (95 bytes)\n"
                             "  Time zone:       UTC+08:00 (flag 1, offset 28800 s)\n"
                             "  Screen auto-off: 60 s\n"
                             "  Phone numbers:   2\n"
                             "    1. \"0912345678\"\n"
                             "    2. \"0912 34 56\"\n"
                             "  Address mode:    static\n"
                             "  Address:         192.168.1.10/24\n"
                             "  Gateway:         192.168.1.1\n"
                             "  Checksum:        0x%2 OK\n")
                  .arg(port)
                  .arg(packet[94], 2, 16, QChar('0'))
                  .toStdString());
    // The simulator may exit before the worker's signal has been delivered here, so the list is
    // waited for and not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&devices] { return !devices.isEmpty(); }, kWaitMs));
    EXPECT_EQ(devices, QList<QHostAddress>{QHostAddress::LocalHost});
}

TEST(DeviceSimTest, PrintsJsonOnRequest)
{
    const quorvane::ConfigPacket packet = staticPacket();
    DeliveryWorker worker(packet, 0);
    worker.start();
    const quint16 port = worker.localPort();

    const SimRun run = runSim(simArguments(port, {"--json"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    // Checked before the comparison, because text that fails to parse gives an empty object and
    // would hide the real cause.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    // Comparing whole objects also catches a key that is missing or one too many. Static mode is
    // the number 0 here, where the plain text output says "static".
    const QJsonObject expected{
        {"sender", "127.0.0.1"},
        {"senderPort", port},
        {"timeZoneFlag", 1},
        {"timeZoneOffset", 28800},
        {"screenOff", 60},
        {"phoneCount", 2},
        {"phones", QJsonArray{"0912345678", "0912 34 56"}},
        {"addressMode", 0},
        {"address", "192.168.1.10"},
        {"prefixLength", 24},
        {"gateway", "192.168.1.1"},
        {"checksum", packet[94]},
        {"checksumOk", true},
    };
    EXPECT_EQ(json, expected) << run.out.toStdString();
}

// Three simulators side by side, each on its own loopback address, are configured one after
// another by one worker that moves on to the next static address after each device.
TEST(DeviceSimTest, SimulatorsOnTheirOwnAddressesAreConfiguredOneAfterAnother)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    quorvane::ConfigRecord record;
    record.address = {192, 168, 1, 10};
    record.prefixLength = 24;
    DeliveryWorker worker(quorvane::encodeConfigPacket(record), 0);
    worker.setKeepWaiting(true);
    // A second answer to one device would overwrite its entry in given and use up another address,
    // so the checks at the end count on one answer per device.
    worker.setHoldOff(std::chrono::minutes(1));
    QMap<QString, QString> given; // device -> the address its packet carries
    QObject::connect(&worker, &DeliveryWorker::answered, [&](const QHostAddress& device) {
        given[device.toString()] = QStringLiteral("192.168.1.%1").arg(record.address[3]);
        ++record.address[3];
        worker.setPacket(quorvane::encodeConfigPacket(record));
    });
    worker.start();

    const QStringList sources = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
    // Held by pointer because a QProcess can be neither copied nor moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<QProcess>> sims;
    // All are started before the first is waited for, so that their announcements can overlap.
    for (const QString& source : sources) {
        sims.push_back(std::make_unique<QProcess>());
        sims.back()->start(QUORVANE_DEVICE_SIM,
                           simArguments(worker.localPort(), {"--from", source, "--json"}));
    }
    for (std::size_t i = 0; i < sims.size(); ++i) {
        QProcess& sim = *sims[i];
        SCOPED_TRACE(sources[int(i)].toStdString());
        ASSERT_TRUE(
            QTest::qWaitFor([&sim] { return sim.state() == QProcess::NotRunning; }, kWaitMs));
        EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();
        const QJsonObject json = QJsonDocument::fromJson(sim.readAllStandardOutput()).object();
        // What the simulator printed must be what the worker's side noted for that same source
        // address.
        EXPECT_EQ(json["address"].toString(), given.value(sources[int(i)]));
    }
    // QMap returns its keys sorted and sources is written in that order, so this holds whichever
    // device was answered first. The values follow the order of the answers and have to be sorted
    // before they are compared.
    EXPECT_EQ(given.keys(), sources);
    // Each device its own address, whatever the order they were answered in.
    QStringList addresses = given.values();
    addresses.sort();
    EXPECT_EQ(addresses, (QStringList{"192.168.1.10", "192.168.1.11", "192.168.1.12"}));
    EXPECT_TRUE(worker.isWaiting());
    EXPECT_EQ(worker.ignoredCount(), 0);
}

TEST(DeviceSimTest, TimesOutWhenNothingAnswers)
{
    // A silent listener shows what the simulator announces; a worker ignores first byte 0x01.
    QUdpSocket silent;
    ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
    // Nothing reads the silent socket while the simulator runs, so its datagrams queue up there
    // and can be examined afterwards.
    SimRun run =
        runSim(simArguments(silent.localPort(), {"--first-byte", "7", "--timeout", "0.3"}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("no reply from 127.0.0.1:")) << run.err.toStdString();
    ASSERT_TRUE(silent.hasPendingDatagrams());
    while (silent.hasPendingDatagrams())
        EXPECT_EQ(silent.receiveDatagram().data().at(0), 7);

    DeliveryWorker worker(staticPacket(), 0);
    worker.start();
    run = runSim(simArguments(worker.localPort(), {"--first-byte", "1", "--timeout", "0.3"}));
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    // Still waiting means that the worker did not take the announcements with first byte 1 for a
    // device to configure.
    EXPECT_TRUE(worker.isWaiting());
}

TEST(DeviceSimTest, RejectsAnInvalidPacket)
{
    // QByteArray copies the bytes, so the temporary packet may go after this statement. Changing
    // only the last byte keeps the length right, which leaves the checksum as the one thing to
    // refuse.
    QByteArray badChecksum(reinterpret_cast<const char*>(staticPacket().data()), 95);
    badChecksum[94] = static_cast<char>(badChecksum[94] + 1);
    // The three-byte reply needs its length spelled out, since it contains a zero byte. The last
    // reply is a datagram without payload, which UDP still delivers, so it must be reported as
    // invalid and not as silence.
    const std::pair<QByteArray, QString> replies[] = {
        {QByteArray("\x82\x00\x55", 3), "wrong length: 3 bytes, expected 95"},
        {badChecksum, "wrong checksum"},
        {QByteArray(), "wrong length: 0 bytes"},
    };
    for (const auto& [reply, reason] : replies) {
        SCOPED_TRACE(reason.toStdString());
        QUdpSocket responder;
        ASSERT_TRUE(responder.bind(QHostAddress::LocalHost, 0));
        // The copy reply = reply is needed because a structured binding cannot be captured by its
        // plain name before C++20.
        QObject::connect(&responder, &QUdpSocket::readyRead, [&responder, reply = reply] {
            while (responder.hasPendingDatagrams())
                responder.writeDatagram(responder.receiveDatagram().makeReply(reply));
        });
        const SimRun run = runSim(simArguments(responder.localPort(), {"--timeout", "15"}));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("invalid packet from 127.0.0.1:")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
    }
}

TEST(DeviceSimTest, RefusesABadCommandLine)
{
    // Out-of-range numbers, text that is no number, IPv6 addresses, an unknown option and a stray
    // argument are each tried alone.
    const QStringList commandLines[] = {
        {"--port", "0"},    {"--port", "70000"}, {"--first-byte", "256"}, {"--interval", "0"},
        {"--timeout", "0"}, {"--timeout", "x"},  {"--host", "::1"},       {"--bogus"},
        {"127.0.0.1"},      {"--from", "::1"},   {"--from", "x"},
    };
    for (const QStringList& arguments : commandLines) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const SimRun run = runSim(arguments);
        EXPECT_EQ(run.exitCode, 3);
        const QString option = arguments.first();
        EXPECT_TRUE(run.err.contains(option.mid(option.startsWith("--") ? 2 : 0)))
            << run.err.toStdString();
    }

    // A well-formed address that is not this machine's.
    QUdpSocket foreign;
    // The address is from a block reserved for documentation, so no machine should own it. If it
    // can be bound here, the simulator could bind it too and there would be no error to check.
    if (foreign.bind(QHostAddress(QStringLiteral("203.0.113.77")), 0))
        GTEST_SKIP() << "Wine binds addresses that are not this machine's";
    const SimRun run = runSim({"--from", "203.0.113.77", "--timeout", "5"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("cannot open a UDP socket on 203.0.113.77"))
        << run.err.toStdString();
}

} // namespace
