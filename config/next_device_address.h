#pragma once

#include "config/config_packet.h"

#include <optional>

namespace quorvane {

// The static address for the next device configured in a row: the next host address after current
// in current's subnet (prefix 8..30), passing over the gateway. Empty when the subnet has no
// further host address or the prefix is out of range.
std::optional<Ipv4Octets> NextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway);

} // namespace quorvane
