#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QNetworkInterface;

namespace quorvane {

// One IPv4 address of this machine and the subnet it opens onto.
struct LocalAddress {
    QString interfaceName; // as the system shows it to users
    int interfaceIndex = 0;
    QHostAddress address;
    int prefixLength = 0;
    bool loopback = false;
    bool running = true; // false: the adapter is down or has no carrier, yet holds the address

    bool operator==(const LocalAddress& other) const
    {
        return interfaceName == other.interfaceName && interfaceIndex == other.interfaceIndex &&
               address == other.address && prefixLength == other.prefixLength &&
               loopback == other.loopback && running == other.running;
    }
    bool operator!=(const LocalAddress& other) const { return !(*this == other); }
};

// The IPv4 addresses of every interface, running or not, in the system's order: an address on an
// adapter without a carrier is still this PC's, and no device may be given it.
QList<LocalAddress> localIpv4Addresses();

// The addresses worth showing the user: of running adapters, loopback ones only when there is
// nothing else.
QList<LocalAddress> addressesToShow(const QList<LocalAddress>& local);

// Whether a datagram from this source may be answered: not the unspecified address, not multicast,
// not the limited broadcast 255.255.255.255, nor the network or directed broadcast address of any
// local subnet. An answer to any of those would go to many hosts or nowhere.
bool isAnswerableSource(const QHostAddress& source, const QList<LocalAddress>& local);

// The local address whose subnet holds the device: on the interface the device was heard on when
// it is known (arrivalInterfaceIndex != 0), else on any interface; the longest prefix wins.
// nullopt when the device is on none of those subnets.
std::optional<LocalAddress> localNetworkOf(const QHostAddress& device,
                                           const QList<LocalAddress>& local,
                                           int arrivalInterfaceIndex);

// The name of an interface as its user knows it. Linux names interfaces with bytes, which Qt reads
// as Latin-1; they are UTF-8 in practice ("乙太網路"), so they are read again as such.
QString interfaceDisplayName(const QNetworkInterface& interface);
// The same for a name as Qt gave it: bytes that form valid UTF-8 are read as UTF-8 on Linux.
QString decodedInterfaceName(const QString& qtName);

// The subnets of the running addresses that are not loopback, as a.b.c.d/n, each once.
QStringList localSubnets(const QList<LocalAddress>& local);

// Commands that would open the UDP port to these subnets only, in the firewall tools present on
// this machine, found without running anything (in PATH, /usr/sbin and /sbin): ufw, then
// firewalld. Empty on Windows and when there is no subnet.
QStringList firewallCommandsFor(quint16 port, const QStringList& subnets);
// The same, with the tools looked for only in these directories.
QStringList firewallCommandsFor(quint16 port, const QStringList& subnets,
                                const QStringList& directories);

} // namespace quorvane
