// The device's hardware address from this PC's neighbour table. On Linux a device is played by a
// veth pair into a network namespace of the test's own, its end given a hardware address of the
// test's choosing; that takes root.

#include "delivery/neighbour_table.h"
#include "tests/device_namespace.h"
#include "tests/eventually.h"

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
            thisPc = LocalIpv4Addresses();
            return LocalNetworkOf(device, thisPc, 0).has_value();
        },
        5000);
    ASSERT_TRUE(LocalNetworkOf(device, thisPc, 0).has_value()) << "the veth end has no address";
    EXPECT_EQ(NeighbourHardwareAddress(device, thisPc), QString());

    QUdpSocket socket;
    ASSERT_EQ(socket.writeDatagram(QByteArray(95, '\x01'), device, 5135), 95);
    ASSERT_EQ_SOON(NeighbourHardwareAddress(device, thisPc), QString(DeviceNamespace::kDeviceMac));

    QList<LocalAddress> elsewhere;
    for (const LocalAddress& entry : thisPc) {
        if (!LocalNetworkOf(device, {entry}, 0))
            elsewhere << entry;
    }
    EXPECT_EQ(NeighbourHardwareAddress(device, elsewhere), QString());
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
    EXPECT_EQ(NeighbourHardwareAddress(QHostAddress(QStringLiteral("127.0.0.5")), {lo}), QString());
    EXPECT_EQ(
        NeighbourHardwareAddress(QHostAddress(QStringLiteral("203.0.113.9")), LocalIpv4Addresses()),
        QString());
#ifndef Q_OS_LINUX
    GTEST_LOG_(INFO) << "the hardware address itself is checked on Linux only, in a network "
                        "namespace: Windows (and Wine) has none to play a device in";
#endif
}

} // namespace
