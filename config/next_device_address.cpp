#include "config/next_device_address.h"

#include <cstdint>

namespace quorvane {
namespace {

std::uint32_t ToNumber(const Ipv4Octets& octets)
{
    return std::uint32_t{octets[0]} << 24 | std::uint32_t{octets[1]} << 16 |
           std::uint32_t{octets[2]} << 8 | std::uint32_t{octets[3]};
}

Ipv4Octets ToOctets(std::uint32_t number)
{
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

} // namespace

std::optional<Ipv4Octets> NextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway)
{
    if (prefix < 8 || prefix > 30)
        return std::nullopt;
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - prefix);
    const std::uint32_t address = ToNumber(current);
    const std::uint32_t broadcast = (address & mask) | ~mask;
    // Every candidate lies above current, hence above the network address; the broadcast address
    // ends the search (it has at least two host bits, so broadcast - 1 cannot wrap).
    for (std::uint32_t next = address; next < broadcast - 1;) {
        ++next;
        if (next != ToNumber(gateway))
            return ToOctets(next);
    }
    return std::nullopt;
}

} // namespace quorvane
