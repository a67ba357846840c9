#pragma once

#include "config/config_packet.h"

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
std::optional<Ipv4Octets> NextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway,
                                            const std::vector<Ipv4Octets>& taken = {});

} // namespace quorvane
