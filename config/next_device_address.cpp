#include "config/next_device_address.h"

#include "config/ipv4.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

std::optional<Ipv4Octets> nextDeviceAddress(const Ipv4Octets& current, int prefix,
                                            const Ipv4Octets& gateway,
                                            const std::vector<Ipv4Octets>& taken)
{
    if (prefix < 8 || prefix > 30)
        return std::nullopt;
    const std::uint32_t mask = prefixMask(prefix);
    const std::uint32_t address = toNumber(current);
    const std::uint32_t broadcast = (address & mask) | ~mask;
    // Every candidate lies above current, hence above the network address; the broadcast address
    // ends the search (it has at least two host bits, so broadcast - 1 cannot wrap).
    for (std::uint32_t next = address; next < broadcast - 1;) {
        ++next;
        const Ipv4Octets candidate = toOctets(next);
        if (candidate != gateway && std::find(taken.begin(), taken.end(), candidate) == taken.end())
            return candidate;
    }
    return std::nullopt;
}

AddressToGiveProblem checkAddressToGive(const Ipv4Octets& address, int prefix,
                                        const Ipv4Octets& gateway,
                                        const std::vector<Ipv4Octets>& thisPc)
{
    if (checkStaticAddress(address, prefix, gateway) != StaticAddressProblem::None)
        return AddressToGiveProblem::StaticRules;
    if (address == kFactoryDeviceAddress)
        return AddressToGiveProblem::FactoryAddress;
    if (std::find(thisPc.begin(), thisPc.end(), address) != thisPc.end())
        return AddressToGiveProblem::ThisPc;
    return AddressToGiveProblem::None;
}

std::optional<Ipv4Octets> addressToGive(const Ipv4Octets& current, int prefix,
                                        const Ipv4Octets& gateway,
                                        const std::vector<Ipv4Octets>& thisPc)
{
    if (checkAddressToGive(current, prefix, gateway, thisPc) == AddressToGiveProblem::None)
        return current;
    // A problem of the gateway or of the first octet is the whole subnet's: no address would do.
    switch (checkStaticAddress(current, prefix, gateway)) {
    case StaticAddressProblem::None:
    case StaticAddressProblem::AddressIsNetwork:
    case StaticAddressProblem::AddressIsBroadcast:
    case StaticAddressProblem::AddressIsGateway:
        break;
    default:
        return std::nullopt;
    }
    // Every later host address is then neither the network, the broadcast nor the gateway; the
    // first that is not taken passes.
    std::vector<Ipv4Octets> taken = thisPc;
    taken.push_back(kFactoryDeviceAddress);
    const std::optional<Ipv4Octets> next = nextDeviceAddress(current, prefix, gateway, taken);
    if (next && checkAddressToGive(*next, prefix, gateway, thisPc) == AddressToGiveProblem::None)
        return next;
    return std::nullopt;
}

} // namespace quorvane
