#pragma once

#include "config/config_packet.h"

#include <string>

namespace quorvane {

// What keeps a static address from being given to a device.
enum class StaticAddressProblem {
    None,
    AddressNotUsable,   // 0.x.x.x, loopback, multicast, 240.0.0.0 and up
    AddressIsNetwork,   // the subnet's own address
    AddressIsBroadcast, // the subnet's broadcast address
    AddressIsGateway,   // the router's address
    GatewayNotUsable,
    GatewayOutside, // not in the device's subnet
    GatewayIsNetwork,
    GatewayIsBroadcast,
};

// Checks a device's static address, prefix (8..30) and gateway. A gateway of 0.0.0.0 means none:
// a device that only texts over LTE needs no router.
StaticAddressProblem checkStaticAddress(const Ipv4Octets& address, int prefix,
                                        const Ipv4Octets& gateway);

// Whether an address may belong to a host at all: not 0.0.0.0/8, loopback (127/8), multicast
// (224/4) or the reserved range from 240.0.0.0 up, the limited broadcast included.
bool isUsableHostAddress(const Ipv4Octets& address);

// a.b.c.d/prefix of the subnet that holds address.
std::string subnetText(const Ipv4Octets& address, int prefix);

// The problem in English, starting with the settings file's key ("network.address: ..."); empty
// for None.
std::string staticAddressError(StaticAddressProblem problem, const Ipv4Octets& address, int prefix,
                               const Ipv4Octets& gateway);

} // namespace quorvane
