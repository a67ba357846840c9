#pragma once

#include "config/config_packet.h"
#include "config/static_address.h"

#include <optional>
#include <vector>

namespace quorvane {

// The address every factory-fresh device announces from: given to a device, it would be taken for
// the next fresh one.
constexpr Ipv4Octets kFactoryDeviceAddress{192, 168, 1, 200};

// The static address for the next device configured in a row: the next host address after current
// in current's subnet (prefix 8..30), passing over the gateway and the taken addresses (this PC's
// own, the factory address). Empty when the subnet has no further host address or the prefix is
// out of range.
std::optional<Ipv4Octets> nextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway,
                                            const std::vector<Ipv4Octets>& taken = {});

// Why an address may not be given to a device now.
enum class AddressToGiveProblem {
    None,
    StaticRules,    // it breaks the static-address rules (see checkStaticAddress)
    ThisPc,         // one of this PC's own addresses
    FactoryAddress, // 192.168.1.200, which fresh devices announce from
    GivenBefore,    // given to another device of the job (not checkAddressToGive's: a log's)
};

// The one check made just before a device is given address: the static-address rules with prefix
// and gateway, this PC's addresses as they are now, and the factory address.
AddressToGiveProblem checkAddressToGive(const Ipv4Octets& address, int prefix,
                                        const Ipv4Octets& gateway,
                                        const std::vector<Ipv4Octets>& thisPc);

// The address to give a device now: current when it passes checkAddressToGive, else the next host
// address after it that does. Empty when the subnet has none left, or when no address of it can
// pass (a gateway outside it, a subnet of loopback addresses ...).
std::optional<Ipv4Octets> addressToGive(const Ipv4Octets& current, int prefix,
                                        const Ipv4Octets& gateway,
                                        const std::vector<Ipv4Octets>& thisPc);

} // namespace quorvane
