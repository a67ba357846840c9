// The device's hardware address from this PC's neighbour table. On Linux a device is played by a
// veth pair into a network namespace of the test's own, its end given a hardware address of the
// test's choosing; that takes root.

#include "delivery/neighbour_table.h"
#include "tests/eventually.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUdpSocket>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

using namespace quorvane;

namespace {

#ifdef Q_OS_LINUX

// A network namespace holding one end of a veth pair; this PC's end is 10.213.N.1/24, the
// device's 10.213.N.2 with kDeviceMac.
class DeviceNamespace {
public:
    static constexpr const char* kDeviceMac = "02:51:0a:7e:00:2d";

    DeviceNamespace()
        : m_suffix(QString::number(::getpid() % 100000)), m_namespace("qv-mac-" + m_suffix),
          m_host("qvh" + m_suffix), m_device("qvd" + m_suffix),
          m_subnet(QStringLiteral("10.213.%1").arg(::getpid() % 250 + 1))
    {}
    ~DeviceNamespace()
    {
        if (m_made)
            ip({"netns", "delete", m_namespace}); // takes the veth pair with it
    }

    // Empty when made, else why not.
    QString make()
    {
        if (::geteuid() != 0)
            return QStringLiteral("needs root to make a network namespace");
        if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
            return QStringLiteral("needs the ip command (iproute2)");
        QString why = ip({"netns", "add", m_namespace});
        if (!why.isEmpty())
            return "cannot make a network namespace: " + why;
        m_made = true;
        const QStringList inside = {"netns", "exec", m_namespace, "ip"};
        const QList<QStringList> steps = {
            {"link", "add", m_host, "type", "veth", "peer", "name", m_device},
            {"link", "set", m_device, "netns", m_namespace},
            {"addr", "add", hostAddress() + "/24", "dev", m_host},
            {"link", "set", m_host, "up"},
            inside + QStringList{"link", "set", m_device, "address", kDeviceMac},
            inside + QStringList{"addr", "add", deviceAddress() + "/24", "dev", m_device},
            inside + QStringList{"link", "set", m_device, "up"},
        };
        for (const QStringList& step : steps) {
            why = ip(step);
            if (!why.isEmpty())
                return "cannot set up the veth pair: " + why;
        }
        return {};
    }

    QString hostAddress() const { return m_subnet + ".1"; }
    QString deviceAddress() const { return m_subnet + ".2"; }

private:
    static QString ip(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("ip"), arguments);
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return "ip " + arguments.join(' ') + ": " +
                   QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return {};
    }

    QString m_suffix;
    QString m_namespace;
    QString m_host;
    QString m_device;
    QString m_subnet;
    bool m_made = false;
};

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
