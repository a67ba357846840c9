#include "config/next_device_address.h"

#include "config/ipv4.h"

#include <cstdint>

namespace quorvane {
std::optional<Ipv4Octets> NextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway)
{
    if (prefix < 8 || prefix > 30)
        return std::nullopt;
    const std::uint32_t mask = PrefixMask(prefix);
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
