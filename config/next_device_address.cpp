/*
 * Picks an address to give a device and checks one about to be given. The search walks upward from
 * the current address and stops before the broadcast address, while the check builds on the
 * static-address rules and adds two refusals. Neither keeps state.
 */
#include "config/next_device_address.h"

#include "config/ipv4.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

std::optional<Ipv4Octets> NextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway,
                                            const std::vector<Ipv4Octets>& taken)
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
        const Ipv4Octets candidate = ToOctets(next);
        if (candidate != gateway && std::find(taken.begin(), taken.end(), candidate) == taken.end())
            return candidate;
    }
    return std::nullopt;
}

AddressToGiveProblem CheckAddressToGive(const Ipv4Octets& address, int prefix,
                                        const Ipv4Octets& gateway,
                                        const std::vector<Ipv4Octets>& thisPc)
{
    // The static rules win when several problems apply; a caller wanting the exact rule gets it
    // from CheckStaticAddress.
    if (CheckStaticAddress(address, prefix, gateway) != StaticAddressProblem::None)
        return AddressToGiveProblem::StaticRules;
    if (address == kFactoryDeviceAddress)
        return AddressToGiveProblem::FactoryAddress;
    if (std::find(thisPc.begin(), thisPc.end(), address) != thisPc.end())
        return AddressToGiveProblem::ThisPc;
    return AddressToGiveProblem::None;
}

} // namespace quorvane
