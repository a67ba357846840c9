#pragma once

#include "config/config_packet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// a.b.c.d in decimal.
std::string dottedQuad(const Ipv4Octets& octets);

// Four decimal octets 0..255 joined by dots, without leading zeros; anything else is refused.
std::optional<Ipv4Octets> parseDottedQuad(std::string_view text);

// The address as one number, first octet highest, and back.
std::uint32_t toNumber(const Ipv4Octets& octets);
Ipv4Octets toOctets(std::uint32_t number);

// The network mask of a prefix length 0..32: its leading one bits.
std::uint32_t prefixMask(int prefixLength);

} // namespace quorvane
