// ProvisioningRun on real UDP: devices played by sockets on loopback addresses 127.0.0.x.

#include "provisioning/provisioning_run.h"

#include "tests/eventually.h"
#include "tests/loopback_device.h"
#include "tests/packet_bytes.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace quorvane;

using namespace std::chrono_literals;

namespace {

Profile staticSettings(quorvane::Ipv4Octets address, int prefix, quorvane::Ipv4Octets gateway)
{
    Profile settings;
    settings.screenOffSeconds = 60;
    settings.phones = {"0912345678"};
    settings.mode = quorvane::AddressMode::Static;
    settings.address = address;
    settings.prefix = prefix;
    settings.gateway = gateway;
    return settings;
}

quorvane::ConfigRecord withAddress(const Profile& settings, quorvane::Ipv4Octets address)
{
    quorvane::ConfigRecord record = toConfigRecord(settings);
    record.address = address;
    return record;
}

RunOptions several(quint16 port, int count, std::chrono::milliseconds holdOff = 10s)
{
    RunOptions options;
    options.port = port;
    options.severalDevices = true;
    options.count = count;
    options.holdOff = holdOff;
    options.minInterval = 0s; // the pace has a test of its own
    return options;
}

// What a run said, in order.
struct RunRecorder {
    explicit RunRecorder(ProvisioningRun& run)
    {
        QObject::connect(&run, &ProvisioningRun::deviceConfigured,
                         [this](const ConfiguredDevice& device) { devices.append(device); });
        QObject::connect(&run, &ProvisioningRun::nextAddressChanged,
                         [this](const quorvane::Ipv4Octets& address) { next.append(address); });
        QObject::connect(&run, &ProvisioningRun::finished, [this](RunEnd why, const QString& text) {
            ends.append(why);
            message = text;
        });
        QObject::connect(&run, &ProvisioningRun::failed,
                         [this](const QString& reason) { failures.append(reason); });
    }

    QList<ConfiguredDevice> devices;
    QList<quorvane::Ipv4Octets> next;
    QList<RunEnd> ends;
    QString message;
    QStringList failures;
};

TEST(ProvisioningRunTest, AnswersDevicesOneAfterAnotherPassingOverTheGateway)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const Profile first = staticSettings({192, 168, 1, 10}, 24, {192, 168, 1, 11});
    ProvisioningRun run(first, several(0, 3));
    RunRecorder said(run);
    run.start();
    ASSERT_TRUE(run.isWaiting());
    const quint16 port = run.localPort();

    LoopbackDevice a("127.0.0.2"), b("127.0.0.3"), c("127.0.0.4");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(first));
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(withAddress(first, {192, 168, 1, 12})));
    EXPECT_EQ(c.announceUntilAnswered(port), bytesOf(withAddress(first, {192, 168, 1, 13})));

    EXPECT_EQ(said.ends, QList<RunEnd>{RunEnd::CountReached});
    EXPECT_EQ(said.message, "configured 3 devices; the next free address is 192.168.1.14");
    EXPECT_EQ(said.next, (QList<quorvane::Ipv4Octets>{
                             {192, 168, 1, 12}, {192, 168, 1, 13}, {192, 168, 1, 14}}));
    EXPECT_EQ(run.configured(), 3);
    EXPECT_TRUE(portIsFree(port));
    ASSERT_EQ(said.devices.size(), 3);
    const quorvane::Ipv4Octets sent[] = {{192, 168, 1, 10}, {192, 168, 1, 12}, {192, 168, 1, 13}};
    const LoopbackDevice* devices[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ConfiguredDevice& row = said.devices[i];
        EXPECT_EQ(row.device, devices[i]->address());
        EXPECT_EQ(row.record, withAddress(first, sent[i]));
        EXPECT_TRUE(row.at >= before && row.at <= QDateTime::currentDateTime());
        EXPECT_EQ(row.at.timeSpec(), Qt::LocalTime);
#ifdef Q_OS_LINUX
        EXPECT_EQ(row.interfaceName, "lo");
#endif
    }
    EXPECT_TRUE(said.failures.isEmpty());
}

TEST(ProvisioningRunTest, ADeviceIsNotAnsweredTwiceWithinTheHoldOff)
{
    const Profile first = staticSettings({10, 0, 0, 1}, 24, {10, 0, 0, 254});
    // Long enough that a's announcements are surely read within it, even on a loaded machine.
    constexpr auto kHoldOff = 1500ms;
    ProvisioningRun run(first, several(0, 0, kHoldOff));
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();

    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    ASSERT_EQ(a.announceUntilAnswered(port), bytesOf(first));
    // a announces on while it applies the packet; b's later announcement is answered, so a's came
    // in and was passed over.
    a.announce(port);
    a.announce(port);
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(withAddress(first, {10, 0, 0, 2})));
    EXPECT_FALSE(a.wasAnswered());
    EXPECT_EQ(run.ignoredCount(), 0); // a held-off device is not junk

    // After the hold-off the same address is a new device: a factory-fresh one in a's place.
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(withAddress(first, {10, 0, 0, 3})));
    EXPECT_EQ(run.configured(), 3);
    EXPECT_TRUE(said.ends.isEmpty());
    EXPECT_TRUE(run.isWaiting());
}

TEST(ProvisioningRunTest, EndsWhenTheSubnetIsUsedUp)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    // 10.0.0.0/29 holds the hosts .1 to .6; the gateway is .1.
    const Profile first = staticSettings({10, 0, 0, 5}, 29, {10, 0, 0, 1});
    ProvisioningRun run(first, several(0, 0));
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();

    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(first));
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(withAddress(first, {10, 0, 0, 6})));
    EXPECT_EQ(said.ends, QList<RunEnd>{RunEnd::SubnetUsedUp});
    EXPECT_EQ(said.message,
              "configured 2 devices; the subnet has no address left after 10.0.0.6/29");
    EXPECT_EQ(said.next, (QList<quorvane::Ipv4Octets>{{10, 0, 0, 6}}));
    EXPECT_FALSE(run.isWaiting());
    EXPECT_TRUE(portIsFree(port)); // nobody is left to answer a third device
}

// This PC's own address and the address fresh devices announce from are never handed out.
TEST(ProvisioningRunTest, TheRowPassesOverThisPcAndTheFactoryAddress)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    const Profile first = staticSettings({192, 168, 1, 22}, 24, {192, 168, 1, 1});
    RunOptions options = several(0, 3);
    options.localAddresses = [] {
        return QList<LocalAddress>{{"eth0", 2, QHostAddress("192.168.1.23"), 24, false}};
    };
    ProvisioningRun run(first, options);
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();
    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(first));
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(withAddress(first, {192, 168, 1, 24})));

    // The factory address, next after .199.
    ProvisioningRun second(staticSettings({192, 168, 1, 199}, 24, {192, 168, 1, 1}), several(0, 2));
    RunRecorder heard(second);
    run.stop();
    second.start();
    const quint16 secondPort = second.localPort();
    LoopbackDevice c("127.0.0.4"), d("127.0.0.5");
    c.announceUntilAnswered(secondPort);
    EXPECT_EQ(d.announceUntilAnswered(secondPort),
              bytesOf(staticSettings({192, 168, 1, 201}, 24, {192, 168, 1, 1})));
}

// The address the settings name is checked as every later one is: this PC's own (on an adapter
// with or without a carrier) and the factory address are refused before the port is bound.
TEST(ProvisioningRunTest, TheFirstAddressIsRefusedWhenItIsThisPcsOrTheFactoryAddress)
{
    struct Case {
        Ipv4Octets first;
        bool running;
        AddressToGiveProblem problem;
        const char* text;
    };
    const Case cases[] = {
        {{192, 168, 1, 23},
         true,
         AddressToGiveProblem::ThisPc,
         "192.168.1.23 is this PC's own address (eth0)"},
        {{192, 168, 1, 23},
         false,
         AddressToGiveProblem::ThisPc,
         "192.168.1.23 is this PC's own address (eth0)"},
        {{192, 168, 1, 200},
         true,
         AddressToGiveProblem::FactoryAddress,
         "192.168.1.200 is the address factory-fresh devices announce from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RunOptions options;
        options.port = 0;
        options.localAddresses = [&c] {
            return QList<LocalAddress>{
                {"eth0", 2, QHostAddress("192.168.1.23"), 24, false, c.running}};
        };
        ProvisioningRun run(staticSettings(c.first, 24, {192, 168, 1, 1}), options);
        QSignalSpy refused(&run, &ProvisioningRun::addressRefused);
        run.start();
        EXPECT_FALSE(run.isWaiting());
        ASSERT_TRUE(refused.wait(5000));
        const auto said = refused.at(0).at(0).value<RefusedAddress>();
        EXPECT_EQ(said.address, c.first);
        EXPECT_EQ(said.problem, c.problem);
        EXPECT_EQ(refusedAddressText(said), c.text);
    }
}

// This PC's addresses are read again just before each packet: an address the PC gained during the
// run is passed over in a row of devices, and refused when it is the one device's address.
TEST(ProvisioningRunTest, AnAddressThisPcGainsDuringTheRunIsNeverGiven)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    QList<LocalAddress> local{{"eth0", 2, QHostAddress("192.168.1.2"), 24, false}};
    RunOptions options = several(0, 2);
    options.localAddresses = [&local] {
        return local;
    };
    const Profile first = staticSettings({192, 168, 1, 10}, 24, {192, 168, 1, 1});
    {
        ProvisioningRun run(first, options);
        RunRecorder said(run);
        run.start();
        LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
        EXPECT_EQ(a.announceUntilAnswered(run.localPort()), bytesOf(first));
        // A cable is plugged in: an adapter without a carrier yet has .11, another gets .12.
        local.append({"dummy0", 7, QHostAddress("192.168.1.11"), 24, false, false});
        local.append({"dummy1", 8, QHostAddress("192.168.1.12"), 24, false, true});
        const quint16 port = run.localPort();
        EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(withAddress(first, {192, 168, 1, 13})));
        ASSERT_EQ(said.devices.size(), 2);
        EXPECT_EQ(said.devices[1].record, withAddress(first, {192, 168, 1, 13}));
    }
    local = {{"eth0", 2, QHostAddress("192.168.1.2"), 24, false}};
    options.severalDevices = false;
    ProvisioningRun one(first, options);
    QSignalSpy refused(&one, &ProvisioningRun::addressRefused);
    QSignalSpy configured(&one, &ProvisioningRun::deviceConfigured);
    one.start();
    ASSERT_TRUE(one.isWaiting());
    local.append({"eth0", 2, QHostAddress("192.168.1.10"), 24, false});
    LoopbackDevice c("127.0.0.4");
    c.announce(one.localPort());
    ASSERT_TRUE(refused.wait(5000));
    EXPECT_EQ(refused.at(0).at(0).value<RefusedAddress>().problem, AddressToGiveProblem::ThisPc);
    EXPECT_FALSE(one.isWaiting());
    EXPECT_FALSE(c.wasAnswered());
    EXPECT_EQ(configured.size(), 0);
}

// A row whose last address this PC took meanwhile ends before its first device, naming it.
TEST(ProvisioningRunTest, ARowWhoseOnlyAddressThisPcTookEndsUsedUp)
{
    QList<LocalAddress> local;
    RunOptions options = several(0, 0);
    options.localAddresses = [&local] {
        return local;
    };
    ProvisioningRun run(staticSettings({10, 0, 0, 6}, 29, {10, 0, 0, 1}), options);
    RunRecorder said(run);
    run.start();
    ASSERT_TRUE(run.isWaiting());
    local.append({"eth0", 2, QHostAddress("10.0.0.6"), 29, false});
    LoopbackDevice device("127.0.0.2");
    device.announce(run.localPort());
    ASSERT_EQ_SOON(said.ends.size(), 1);
    EXPECT_EQ(said.ends[0], RunEnd::SubnetUsedUp);
    EXPECT_EQ(said.message,
              "configured 0 devices; the subnet has no address left after 10.0.0.6/29");
    EXPECT_TRUE(said.devices.isEmpty());
    EXPECT_FALSE(device.wasAnswered());
    EXPECT_FALSE(run.isWaiting());
}

// The row is kept before the packet goes out; a row that cannot be kept means no packet.
TEST(ProvisioningRunTest, TheRowIsRecordedBeforeThePacketGoesOut)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    QList<ConfiguredDevice> recorded;
    bool answeredFirst = false;
    bool refusedB = false;
    RunOptions options = several(0, 0);
    ProvisioningRun* running = nullptr;
    options.record = [&](const ConfiguredDevice& row) {
        if (row.device == b.address()) {
            refusedB = true;
            running->stop();
            return false;
        }
        answeredFirst = answeredFirst || a.wasAnswered();
        recorded.append(row);
        return true;
    };
    const Profile first = staticSettings({192, 168, 1, 10}, 24, {192, 168, 1, 1});
    ProvisioningRun run(first, options);
    running = &run;
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(first));
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_FALSE(answeredFirst);
    EXPECT_EQ(recorded[0].record, toConfigRecord(first));
    EXPECT_EQ(said.devices.size(), 1);
    b.announce(port);
    ASSERT_EQ_SOON(refusedB, true);
    EXPECT_FALSE(b.wasAnswered());
    EXPECT_EQ(said.devices.size(), 1);
    EXPECT_EQ(run.configured(), 1);
}

// In a row of devices a new one is answered at most once per minInterval: a burst of new sources
// gets one answer, the rest are counted; devices that go on announcing are answered in turn.
TEST(ProvisioningRunTest, NewDevicesAreAnsweredAtAPace)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    Profile dhcp;
    RunOptions options = several(0, 0);
    options.minInterval = 300ms;
    ProvisioningRun run(dhcp, options);
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();

    std::vector<std::unique_ptr<LoopbackDevice>> burst;
    for (int i = 2; i < 12; ++i)
        burst.push_back(std::make_unique<LoopbackDevice>(
            QStringLiteral("127.0.1.%1").arg(i).toLatin1().constData()));
    for (const auto& device : burst)
        device->announce(port);
    ASSERT_EQ_SOON(run.tooCloseCount() + run.configured(), 10);
    EXPECT_EQ(run.configured(), 1);
    EXPECT_EQ(run.tooCloseCount(), 9);

    // One that keeps announcing is the next device, once the interval has passed.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    EXPECT_EQ(burst.back()->announceUntilAnswered(port), bytesOf(dhcp));
    EXPECT_GE(sinceFirst.elapsed(), 250);
    EXPECT_EQ(run.configured(), 2);
}

// Answered devices are remembered by the program: a device still restarting after its answer is
// not taken for a new one by the next run, and the run says which device it is.
TEST(ProvisioningRunTest, AnsweredDevicesAreHeldOffAcrossRuns)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    Profile dhcp;
    AnsweredDevices answered;
    RunOptions options;
    options.port = 0;
    options.answered = &answered;
    options.holdOff = 60s;

    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    {
        ProvisioningRun first(dhcp, options);
        first.start();
        ASSERT_EQ(a.announceUntilAnswered(first.localPort()), bytesOf(dhcp));
    }
    ProvisioningRun second(dhcp, options);
    second.start();
    const quint16 port = second.localPort();
    a.announce(port);
    ASSERT_EQ_SOON(second.heldOffDevice().has_value(), true);
    EXPECT_EQ(second.heldOffDevice()->device, a.address());
    EXPECT_LT(second.heldOffDevice()->answeredAgo, 60s);
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(dhcp));
    EXPECT_FALSE(a.wasAnswered());
    EXPECT_EQ(second.ignoredCount(), 0);
}

// What the front ends show of this PC follows its addresses while the run waits.
TEST(ProvisioningRunTest, ThisPcIsReadAgainWhileWaiting)
{
    QList<LocalAddress> local{{"eth0", 2, QHostAddress("192.168.1.23"), 24, false}};
    RunOptions options;
    options.port = 0;
    options.refreshEvery = 20ms;
    options.localAddresses = [&local] {
        return local;
    };
    Profile dhcp;
    ProvisioningRun run(dhcp, options);
    QSignalSpy changed(&run, &ProvisioningRun::thisPcChanged);
    run.start();
    EXPECT_EQ(run.thisPc(), local);

    local.append({"wlan0", 3, QHostAddress("10.0.0.5"), 8, false}); // a lease arrives
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(run.thisPc(), local);
    EXPECT_EQ(changed.size(), 1);
}

TEST(ProvisioningRunTest, DhcpDevicesAllGetTheSamePacket)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    Profile dhcp;
    ProvisioningRun run(dhcp, several(0, 2));
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();

    LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(dhcp));
    EXPECT_EQ(b.announceUntilAnswered(port), bytesOf(dhcp));
    EXPECT_TRUE(said.next.isEmpty());
    EXPECT_EQ(said.ends, QList<RunEnd>{RunEnd::CountReached});
}

TEST(ProvisioningRunTest, ASingleDeviceEndsTheRun)
{
    const Profile record = staticSettings({192, 168, 1, 10}, 24, {192, 168, 1, 1});
    RunOptions options;
    options.port = 0;
    ProvisioningRun run(record, options);
    RunRecorder said(run);
    run.start();
    const quint16 port = run.localPort();

    LoopbackDevice a("127.0.0.2");
    EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(record));
    EXPECT_EQ(said.ends, QList<RunEnd>{RunEnd::CountReached});
    EXPECT_EQ(said.message, "configured 1 device");
    EXPECT_TRUE(said.next.isEmpty());
    EXPECT_TRUE(portIsFree(port)); // nobody is left to answer a second device
}

TEST(ProvisioningRunTest, AReceiverMayEndTheRunInAnySignal)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    enum class EndIn { DeviceConfigured, NextAddressChanged, Finished };
    for (const EndIn endIn :
         {EndIn::DeviceConfigured, EndIn::NextAddressChanged, EndIn::Finished}) {
        SCOPED_TRACE(static_cast<int>(endIn));
        const Profile first = staticSettings({10, 0, 0, 5}, 29, {10, 0, 0, 1});
        // Ends after the second device, as the subnet is used up then.
        QPointer<ProvisioningRun> run = new ProvisioningRun(first, several(0, 0));
        RunRecorder said(*run);
        const auto end = [&run] {
            run->stop();
            run->deleteLater();
        };
        switch (endIn) {
        case EndIn::DeviceConfigured:
            QObject::connect(run, &ProvisioningRun::deviceConfigured, end);
            break;
        case EndIn::NextAddressChanged:
            QObject::connect(run, &ProvisioningRun::nextAddressChanged, end);
            break;
        case EndIn::Finished:
            QObject::connect(run, &ProvisioningRun::finished, end);
            break;
        }
        run->start();
        const quint16 port = run->localPort();
        LoopbackDevice a("127.0.0.2"), b("127.0.0.3");
        EXPECT_EQ(a.announceUntilAnswered(port), bytesOf(first));
        if (endIn == EndIn::Finished) {
            EXPECT_FALSE(b.announceUntilAnswered(port).isEmpty());
        }
        ASSERT_EQ_SOON(run.isNull(), true);
        EXPECT_TRUE(portIsFree(port));
        EXPECT_EQ(said.next.size(), endIn == EndIn::DeviceConfigured ? 0 : 1);
        EXPECT_EQ(said.ends.size(), endIn == EndIn::Finished ? 1 : 0);
    }
}

TEST(ProvisioningRunTest, ReportsAPortThatCannotBeBound)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    ProvisioningRun run(Profile{}, several(holder.localPort(), 0));
    RunRecorder said(run);
    run.start();
    EXPECT_FALSE(run.isWaiting());
    ASSERT_EQ_SOON(said.failures.size(), 1);
    EXPECT_FALSE(said.failures.first().isEmpty());

    // stop() before the queued report drops it.
    ProvisioningRun stopped(Profile{}, several(holder.localPort(), 0));
    QSignalSpy failed(&stopped, &ProvisioningRun::failed);
    stopped.start();
    stopped.stop();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(failed.count(), 0);
}

} // namespace
