#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One IPv4 address of this machine and the subnet it opens onto.
struct LocalAddress {
    QString interfaceName; // as the system shows it to users
    int interfaceIndex = 0;
    QHostAddress address;
    int prefixLength = 0;
    bool loopback = false;
};

// The IPv4 addresses of the interfaces that are up and running, in the system's order.
QList<LocalAddress> LocalIpv4Addresses();

// The addresses worth showing the user: loopback ones only when there is nothing else.
QList<LocalAddress> AddressesToShow(const QList<LocalAddress>& local);

// Whether a datagram from this source may be answered: not the unspecified address, not multicast,
// not the limited broadcast 255.255.255.255 nor the directed broadcast of any local subnet. An
// answer to any of those would go to many hosts or nowhere.
bool IsAnswerableSource(const QHostAddress& source, const QList<LocalAddress>& local);

// The local address whose subnet holds the device: on the interface the device was heard on when
// it is known (arrivalInterfaceIndex != 0), else on any interface; the longest prefix wins.
// nullopt when the device is on none of those subnets.
std::optional<LocalAddress> LocalNetworkOf(const QHostAddress& device,
                                           const QList<LocalAddress>& local,
                                           int arrivalInterfaceIndex);

// Commands that would open the UDP port in the firewall tools present on this machine, found
// without running anything (in PATH, /usr/sbin and /sbin): ufw, then firewalld. Empty on Windows.
QStringList FirewallCommands(quint16 port);
// The same, with the tools looked for only in these directories.
QStringList FirewallCommands(quint16 port, const QStringList& directories);
