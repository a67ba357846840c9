// The device's hardware address from this PC's neighbour table. On Linux a device is played by a
// veth pair into a network namespace of the test's own, its end given a hardware address of the
// test's choosing; that takes root.

#include "delivery/neighbour_confirmation.h"
#include "delivery/neighbour_table.h"
#include "tests/device_namespace.h"
#include "tests/eventually.h"
#include "tests/qt_printers.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

#ifdef Q_OS_LINUX

// A reply sent to the device puts its hardware address in the table, found once the device has
// answered the lookup; the same entry is not given for a device the addresses passed in do not
// reach.
TEST(NeighbourTableTest, FindsTheDevicesHardwareAddress)
{
    DeviceNamespace ns;
    const QString why = ns.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();

    const QHostAddress device(ns.deviceAddress());
    QList<LocalAddress> thisPc;
    (void)QTest::qWaitFor(
        [&] {
            thisPc = localIpv4Addresses();
            return localNetworkOf(device, thisPc, 0).has_value();
        },
        5000);
    ASSERT_TRUE(localNetworkOf(device, thisPc, 0).has_value()) << "the veth end has no address";
    EXPECT_EQ(neighbourHardwareAddress(device, thisPc), QString());

    QUdpSocket socket;
    ASSERT_EQ(socket.writeDatagram(QByteArray(95, '\x01'), device, 5135), 95);
    ASSERT_EQ_SOON(neighbourHardwareAddress(device, thisPc), QString(DeviceNamespace::kDeviceMac));

    QList<LocalAddress> elsewhere;
    for (const LocalAddress& entry : thisPc) {
        if (!localNetworkOf(device, {entry}, 0))
            elsewhere << entry;
    }
    EXPECT_EQ(neighbourHardwareAddress(device, elsewhere), QString());
}

// The entry's state as the kernel keeps it, read over netlink: set by hand, stale, confirmed by
// the device's answer (and when). A learnt entry is forgotten on request (this test runs as
// root); one set by hand is kept.
TEST(NeighbourTableTest, ReadsTheEntrysStateAndWhenItWasConfirmed)
{
    DeviceNamespace ns(215);
    const QString why = ns.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QHostAddress device(ns.deviceAddress());
    const int index = QNetworkInterface::interfaceIndexFromName(ns.hostInterface());
    ASSERT_GT(index, 0);
    EXPECT_EQ(readNeighbourEntry(device, index).state, NeighbourState::Missing);

    const auto plant = [&](const char* state) {
        return DeviceNamespace::ip({"neigh", "replace", ns.deviceAddress(), "lladdr",
                                    "00:de:ad:be:ef:01", "nud", state, "dev", ns.hostInterface()});
    };
    ASSERT_EQ(plant("permanent"), QString());
    NeighbourEntry entry = readNeighbourEntry(device, index);
    EXPECT_EQ(entry.state, NeighbourState::Permanent);
    EXPECT_EQ(entry.hardwareAddress, QString("00:de:ad:be:ef:01"));
    EXPECT_FALSE(forgetNeighbourEntry(device, index));
    EXPECT_EQ(readNeighbourEntry(device, index).state, NeighbourState::Permanent);
    EXPECT_EQ(readNeighbourEntry(device, index + 1000).state, NeighbourState::Missing);

    ASSERT_EQ(plant("stale"), QString());
    entry = readNeighbourEntry(device, index);
    EXPECT_EQ(entry.state, NeighbourState::Stale);
    EXPECT_EQ(entry.hardwareAddress, QString("00:de:ad:be:ef:01"));
    EXPECT_TRUE(forgetNeighbourEntry(device, index));
    EXPECT_EQ(readNeighbourEntry(device, index).state, NeighbourState::Missing);

    QUdpSocket socket;
    ASSERT_EQ(socket.writeDatagram(QByteArray(), device, 9), 0);
    ASSERT_EQ_SOON(readNeighbourEntry(device, index).state, NeighbourState::Reachable);
    entry = readNeighbourEntry(device, index);
    EXPECT_EQ(entry.hardwareAddress, QString(DeviceNamespace::kDeviceMac));
    ASSERT_TRUE(entry.confirmedAgo.has_value());
    EXPECT_LT(*entry.confirmedAgo, std::chrono::seconds(5));
}

// A stale entry naming another device is not taken: the confirmation has the address looked up
// afresh and gives the device's own hardware address. An address nobody answers for is not
// confirmed, and says so when the wait is over.
TEST(NeighbourTableTest, ConfirmationGivesTheDeviceThatAnswersNow)
{
    DeviceNamespace ns(216);
    const QString why = ns.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QHostAddress device(ns.deviceAddress());
    const int index = QNetworkInterface::interfaceIndexFromName(ns.hostInterface());
    ASSERT_EQ(DeviceNamespace::ip({"neigh", "replace", ns.deviceAddress(), "lladdr",
                                   "00:de:ad:be:ef:01", "nud", "stale", "dev", ns.hostInterface()}),
              QString());
    NeighbourConfirmation confirmation;
    QSignalSpy done(&confirmation, &NeighbourConfirmation::done);
    confirmation.start(device, index, std::chrono::seconds(10));
    EXPECT_TRUE(confirmation.isRunning());
    ASSERT_TRUE(done.wait(15000));
    EXPECT_EQ(done[0][0].value<QHostAddress>(), device);
    EXPECT_EQ(done[0][1].toString(), QString(DeviceNamespace::kDeviceMac));
    EXPECT_FALSE(confirmation.isRunning());

    const QHostAddress nobody(ns.hostAddress().chopped(1) + "3");
    confirmation.start(nobody, index, std::chrono::milliseconds(300));
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done[1][0].value<QHostAddress>(), nobody);
    EXPECT_EQ(done[1][1].toString(), QString());
}
#endif

// Loopback and addresses on none of this PC's subnets have no hardware address here.
TEST(NeighbourTableTest, NothingOffThisPcsSubnets)
{
    LocalAddress lo;
    lo.interfaceName = QStringLiteral("lo");
    lo.interfaceIndex = 1;
    lo.address = QHostAddress(QStringLiteral("127.0.0.1"));
    lo.prefixLength = 8;
    lo.loopback = true;
    EXPECT_EQ(neighbourHardwareAddress(QHostAddress(QStringLiteral("127.0.0.5")), {lo}), QString());
    EXPECT_EQ(
        neighbourHardwareAddress(QHostAddress(QStringLiteral("203.0.113.9")), localIpv4Addresses()),
        QString());
#ifndef Q_OS_LINUX
    GTEST_LOG_(INFO) << "the hardware address itself is checked on Linux only, in a network "
                        "namespace: Windows (and Wine) has none to play a device in";
#endif
}

// Whatever the system's table holds or lacks, reading it, forgetting an entry and looking an
// address up give an answer and never hang: on Windows (and under Wine, as far as Wine has the
// calls) as on Linux. An address on no network of this PC has no entry.
TEST(NeighbourTableTest, ReadingTheTableAlwaysAnswers)
{
    const QHostAddress nowhere(QStringLiteral("203.0.113.9"));
    const NeighbourEntry entry = readNeighbourEntry(nowhere, 0);
    EXPECT_EQ(entry.state, NeighbourState::Missing);
    EXPECT_EQ(entry.hardwareAddress, QString());
    EXPECT_FALSE(forgetNeighbourEntry(nowhere, 0));
    EXPECT_FALSE(resolveNeighbourEntry(nowhere, 0)); // no interface: nothing to ask on
    for (const LocalAddress& local : localIpv4Addresses()) {
        SCOPED_TRACE(local.interfaceName.toStdString());
        const NeighbourEntry own = readNeighbourEntry(local.address, local.interfaceIndex);
        EXPECT_TRUE(own.hardwareAddress.isEmpty() || own.hardwareAddress.size() == 17);
    }
}

// An address nobody answers for is not confirmed, and the confirmation says so once its wait is
// over, on every system (under Wine, which has no ResolveIpNetEntry2, too).
TEST(NeighbourTableTest, ConfirmationEndsUnconfirmedAfterItsWait)
{
    NeighbourConfirmation confirmation;
    QSignalSpy done(&confirmation, &NeighbourConfirmation::done);
    const QHostAddress nobody(QStringLiteral("127.0.0.99")); // loopback: the nudges stay here
    confirmation.start(nobody, 0, std::chrono::milliseconds(200));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(done[0][0].value<QHostAddress>(), nobody);
    EXPECT_EQ(done[0][1].toString(), QString());
    EXPECT_FALSE(confirmation.isRunning());
    confirmation.start(nobody, 0, std::chrono::seconds(10));
    confirmation.stop();
    EXPECT_FALSE(confirmation.isRunning());
}

} // namespace
