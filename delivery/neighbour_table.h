#pragma once

#include "delivery/local_network.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace quorvane {

// The states of an entry in this PC's neighbour table (its ARP cache), as the system names them.
enum class NeighbourState {
    Missing,    // no entry
    Incomplete, // being looked up, no hardware address yet
    Reachable,  // confirmed lately by an answer from the address
    Stale,      // known, not confirmed lately; used as it is until a packet makes it checked
    Delay,      // used while stale; a check follows shortly
    Probe,      // being checked
    Failed,     // the lookup got no answer
    Permanent,  // set by hand (or by the system) and never checked
};

struct NeighbourEntry {
    NeighbourState state = NeighbourState::Missing;
    QString hardwareAddress; // "02:11:22:33:44:55"; empty when the entry holds none
    // How long ago an answer from the address last confirmed the entry; empty when the system does
    // not say (Windows, and entries never confirmed).
    std::optional<std::chrono::milliseconds> confirmedAgo;
};

// The entry for the IPv4 address on the interface with this index (0: any interface). Linux reads
// it over netlink (RTM_GETNEIGH, which needs no privilege), Windows with GetIpNetEntry2 or
// GetIpNetTable2.
NeighbourEntry readNeighbourEntry(const QHostAddress& device, int interfaceIndex);

// Makes the system forget a learnt entry so that the next packet to the address looks it up
// afresh, where this program may: on Linux that takes CAP_NET_ADMIN (root), and entries set by hand
// are kept. False when nothing was removed. On Windows see resolveNeighbourEntry().
bool forgetNeighbourEntry(const QHostAddress& device, int interfaceIndex);

// Windows: flushes the entry and looks the address up with ARP (ResolveIpNetEntry2, which a
// standard user may call); it blocks until the device answers or the lookup fails, so it is run
// off the event loop's thread. Does nothing and returns false elsewhere.
bool resolveNeighbourEntry(const QHostAddress& device, int interfaceIndex);

// The hardware (MAC) address this PC's neighbour table holds for a device, as
// "02:11:22:33:44:55": it is printed on the device's label, so it tells apart devices that
// announced from the same address. Empty when there is no entry with one, and when the device is
// on none of thisPc's subnets: the entry for a device behind a router would be the router's.
// interfaceIndex, when not 0, is the interface the device was heard on. Says nothing of how sure
// the entry is: see NeighbourConfirmation for that.
QString neighbourHardwareAddress(const QHostAddress& device, const QList<LocalAddress>& thisPc,
                                 int interfaceIndex = 0);

} // namespace quorvane
