/*
 * Checks how IPv4 sources and devices are matched against this PC's own addresses, and what is
 * derived from those addresses for display and for firewall commands. The inputs are made-up
 * address lists and a temporary folder of fake tools, except in one test that reads the real
 * interfaces. The subnets that localSubnets yields have the same address/prefix form that
 * firewallCommandsFor takes.
 */
#include "delivery/local_network.h"
#include "tests/network_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvane;

namespace {

LocalAddress localAddress(const char* name, int index, const char* address, int prefix,
                          bool loopback = false)
{
    return {name, index, QHostAddress(address), prefix, loopback};
}

// A PC with a loopback, two addresses on its wired adapter, Wi-Fi, a VPN and two point-to-point
// links.
const QList<LocalAddress> kLocal = {
    localAddress("lo", 1, "127.0.0.1", 8, true), localAddress("eth0", 2, "192.168.0.10", 24),
    localAddress("eth0", 2, "192.168.0.99", 25), localAddress("wlan0", 3, "10.0.0.5", 8),
    localAddress("vpn0", 4, "10.20.30.40", 30),  localAddress("eth1", 5, "172.16.5.1", 16),
    localAddress("tun0", 6, "100.64.0.4", 31),   localAddress("ppp0", 7, "198.51.100.9", 32),
};

TEST(LocalNetworkTest, AnswerableSources)
{
    const struct {
        const char* source;
        bool answerable;
    } cases[] = {
        {"192.168.0.200", true},
        {"192.168.0.255", false}, // eth0's /24 broadcast
        {"192.168.0.127", false}, // eth0's /25 broadcast
        {"127.255.255.255", false},
        {"127.0.0.2", true},
        {"10.255.255.255", false},
        {"10.0.255.255", true}, // a /16 broadcast, but no local subnet is that /16
        {"10.20.30.43", false}, // the VPN's /30 broadcast
        {"10.20.30.42", true},
        {"100.64.0.5", true}, // a /31 has no broadcast address
        {"198.51.100.9", true},
        {"192.168.1.255", true}, // not known as a broadcast here
        {"255.255.255.255", false},
        {"0.0.0.0", false},
        {"224.0.0.1", false},
        {"239.255.255.250", false},
        {"::ffff:192.168.0.255", false},
        {"::ffff:192.168.0.200", true},
        {"::1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(isAnswerableSource(QHostAddress(c.source), kLocal), c.answerable);
    }
    EXPECT_TRUE(isAnswerableSource(QHostAddress("192.168.0.255"), {}));
    EXPECT_FALSE(isAnswerableSource(QHostAddress("255.255.255.255"), {}));
}

TEST(LocalNetworkTest, LocalNetworkOfTheDevice)
{
    const struct {
        const char* device;
        int arrivalInterface;
        const char* expected; // nullptr: on no local network
    } cases[] = {
        {"192.168.0.50", 0, "192.168.0.99"}, // the longer prefix wins
        {"192.168.0.50", 2, "192.168.0.99"},
        {"192.168.0.200", 0, "192.168.0.10"},
        {"192.168.0.50", 3, nullptr},  // heard on Wi-Fi, whose subnet does not hold it
        {"192.168.1.200", 0, nullptr}, // the factory address, on a PC in 192.168.0.x
        {"192.168.1.200", 2, nullptr},
        {"10.20.30.41", 0, "10.20.30.40"},
        {"10.20.30.41", 3, "10.0.0.5"},
        {"10.20.30.44", 0, "10.0.0.5"},
        {"172.16.200.1", 5, "172.16.5.1"},
        {"100.64.0.5", 0, "100.64.0.4"},
        {"198.51.100.9", 0, "198.51.100.9"},
        {"198.51.100.10", 0, nullptr},
        {"127.0.0.2", 1, "127.0.0.1"},
        {"127.0.0.2", 0, "127.0.0.1"},
        {"192.168.0.50", 9, nullptr}, // an interface not in the list
        {"::ffff:192.168.0.50", 0, "192.168.0.99"},
        {"", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " on " + std::to_string(c.arrivalInterface));
        const std::optional<LocalAddress> found =
            localNetworkOf(QHostAddress(c.device), kLocal, c.arrivalInterface);
        if (!c.expected) {
            // The streamed part is evaluated only when the check fails, which is when found holds
            // a value to dereference.
            EXPECT_FALSE(found) << found->address.toString().toStdString();
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->address, QHostAddress(c.expected));
    }
    EXPECT_FALSE(localNetworkOf(QHostAddress("192.168.0.50"), {}, 0));
}

TEST(LocalNetworkTest, LoopbackIsShownOnlyWhenThereIsNothingElse)
{
    const LocalAddress lo = localAddress("lo", 1, "127.0.0.1", 8, true);
    const LocalAddress eth = localAddress("eth0", 2, "192.168.0.10", 24);
    const LocalAddress wlan = localAddress("wlan0", 3, "10.0.0.5", 8);
    const auto addresses = [](const QList<LocalAddress>& list) {
        QList<QHostAddress> result;
        for (const LocalAddress& entry : list)
            result.append(entry.address);
        return result;
    };
    EXPECT_EQ(addresses(addressesToShow({eth, lo, wlan})), addresses({eth, wlan}));
    EXPECT_EQ(addresses(addressesToShow({lo})), addresses({lo}));
    EXPECT_TRUE(addressesToShow({}).isEmpty());
}

TEST(LocalNetworkTest, ThisMachineHasItsLoopbackAddress)
{
    const QList<LocalAddress> local = localIpv4Addresses();
    bool loopbackFound = false;
    for (const LocalAddress& entry : local) {
        SCOPED_TRACE(entry.address.toString().toStdString());
        EXPECT_EQ(entry.address.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(entry.interfaceName.isEmpty());
        // An index of 0 would mean any interface when passed to localNetworkOf.
        EXPECT_NE(entry.interfaceIndex, 0);
        if (entry.address == QHostAddress::LocalHost) {
            loopbackFound = true;
            EXPECT_TRUE(entry.loopback);
            EXPECT_EQ(entry.prefixLength, 8);
        }
    }
    EXPECT_TRUE(loopbackFound);
}

// The port is opened to this PC's subnets only, in the tools present.
TEST(LocalNetworkTest, FirewallCommandsOpenThePortToTheLocalSubnets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto makeFile = [&dir](const QString& name, bool executable) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    const QStringList directories = {dir.path()};
    const QStringList subnet = {"192.168.1.0/24"};
    EXPECT_TRUE(firewallCommandsFor(5135, subnet, directories).isEmpty());
    makeFile("firewall-cmd", false); // present but not runnable
    EXPECT_TRUE(firewallCommandsFor(5135, subnet, directories).isEmpty());
    makeFile("ufw", true);
#ifdef Q_OS_WIN
    EXPECT_TRUE(firewallCommandsFor(5135, subnet, directories).isEmpty());
#else
    // firewall-cmd exists by now but still lacks its execute permission, so only ufw gets a
    // command.
    EXPECT_EQ(firewallCommandsFor(5135, subnet, directories),
              QStringList{"sudo ufw allow from 192.168.1.0/24 to any port 5135 proto udp"});
    QFile(dir.filePath("firewall-cmd"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Commands are grouped by tool, ufw first, and within a tool follow the order of the subnets:
    // two subnets and two tools give four lines.
    EXPECT_EQ(firewallCommandsFor(4000, {"192.168.1.0/24", "10.0.0.0/8"}, directories),
              (QStringList{"sudo ufw allow from 192.168.1.0/24 to any port 4000 proto udp",
                           "sudo ufw allow from 10.0.0.0/8 to any port 4000 proto udp",
                           "sudo firewall-cmd --add-rich-rule='rule family=\"ipv4\" source "
                           "address=\"192.168.1.0/24\" port port=\"4000\" protocol=\"udp\" "
                           "accept'",
                           "sudo firewall-cmd --add-rich-rule='rule family=\"ipv4\" source "
                           "address=\"10.0.0.0/8\" port port=\"4000\" protocol=\"udp\" accept'"}));
    // No subnet, nothing to open it to; no directory, no tool.
    EXPECT_TRUE(firewallCommandsFor(5135, {}, directories).isEmpty());
    EXPECT_TRUE(firewallCommandsFor(5135, subnet, {}).isEmpty());

    // This machine's lookup searches PATH: with both tools there, both commands whatever else the
    // system folders hold.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()));
    const QStringList found = firewallCommandsFor(5135, subnet);
    // PATH belongs to the whole process, so it is restored straight after the one call that needs
    // it, before later tests run.
    qputenv("PATH", path);
    EXPECT_EQ(found, (QStringList{"sudo ufw allow from 192.168.1.0/24 to any port 5135 proto udp",
                                  "sudo firewall-cmd --add-rich-rule='rule family=\"ipv4\" source "
                                  "address=\"192.168.1.0/24\" port port=\"5135\" protocol=\"udp\" "
                                  "accept'"}));
#endif
}

TEST(LocalNetworkTest, LocalSubnetsLeaveOutLoopbackAndRepeats)
{
    const QList<LocalAddress> local{
        {"lo", 1, QHostAddress("127.0.0.1"), 8, true},
        {"eth0", 2, QHostAddress("192.168.1.23"), 24, false},
        {"eth0", 2, QHostAddress("192.168.1.24"), 24, false},
        {"wlan0", 3, QHostAddress("10.1.2.3"), 8, false},
        {"odd", 4, QHostAddress("10.9.9.9"), 0, false},
    };
    EXPECT_EQ(localSubnets(local), (QStringList{"192.168.1.0/24", "10.0.0.0/8"}));
}

// Linux interface names are bytes, UTF-8 in practice; Qt hands them over read as Latin-1.
TEST(LocalNetworkTest, InterfaceNamesAreReadAsUtf8)
{
    const QString ethernet = QStringLiteral("乙太網路");
    // Each UTF-8 byte turns into one Latin-1 character: the four characters take three bytes
    // apiece, so this string has twelve.
    const QString asQtReadsIt = QString::fromLatin1(ethernet.toUtf8());
    // Two rows show when decoding has to give up. The last byte of caf\xe9 opens a multi-byte
    // UTF-8 sequence that nothing completes, and the plain Chinese name has characters above
    // U+00FF, which cannot stand for single bytes.
    const struct {
        QString qtName;
        QString shown;
    } cases[] = {
        {"eth0", "eth0"},
        {asQtReadsIt, ethernet},
        // Bytes that are not UTF-8 stay as they were read.
        {QString::fromLatin1("caf\xe9"), QString::fromLatin1("caf\xe9")},
        // A name that never was bytes (as Windows gives it) is left alone.
        {ethernet, ethernet},
    };
    for (const auto& c : cases) {
#ifdef Q_OS_LINUX
        EXPECT_EQ(decodedInterfaceName(c.qtName), c.shown);
#else
        // Off Linux the name comes back unchanged, even when its characters would decode as UTF-8.
        EXPECT_EQ(decodedInterfaceName(c.qtName), c.qtName);
#endif
    }
}

} // namespace
