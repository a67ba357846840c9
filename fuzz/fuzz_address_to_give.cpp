// Random subnets, gateways, addresses of this PC and start addresses, walked along as a row of
// devices is: no address chosen is ever this PC's, 192.168.1.200, the gateway, or the subnet's
// network or broadcast address, nor outside the subnet.
#include "config/ipv4.h"
#include "config/next_device_address.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace quorvane;

namespace {

Ipv4Octets take(const std::uint8_t*& data, std::size_t& size)
{
    Ipv4Octets octets{};
    for (std::uint8_t& octet : octets) {
        if (size > 0) {
            octet = *data++;
            --size;
        }
    }
    return octets;
}

// Most addresses of interest share the start's subnet: a byte says how many octets to keep.
Ipv4Octets nearAddress(const Ipv4Octets& start, const Ipv4Octets& random, std::uint8_t keep)
{
    Ipv4Octets near = random;
    std::copy_n(start.begin(), keep % 4, near.begin());
    return near;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const int prefix = 8 + data[0] % 23; // 8..30
    const std::uint8_t keep = data[1];
    data += 2;
    size -= 2;
    const Ipv4Octets start = take(data, size);
    const Ipv4Octets gateway = nearAddress(start, take(data, size), keep);
    std::vector<Ipv4Octets> thisPc;
    while (size >= 4 && thisPc.size() < 16)
        thisPc.push_back(
            nearAddress(start, take(data, size), static_cast<std::uint8_t>(keep >> 2)));

    const std::uint32_t mask = prefixMask(prefix);
    const std::uint32_t network = toNumber(start) & mask;
    const std::uint32_t broadcast = network | ~mask;
    std::optional<Ipv4Octets> current = start;
    for (int device = 0; device < 64 && current; ++device) {
        const std::optional<Ipv4Octets> given = addressToGive(*current, prefix, gateway, thisPc);
        if (!given)
            break;
        const std::uint32_t number = toNumber(*given);
        if (number == network || number == broadcast || (number & mask) != network ||
            *given == gateway || *given == kFactoryDeviceAddress ||
            std::find(thisPc.begin(), thisPc.end(), *given) != thisPc.end() ||
            checkAddressToGive(*given, prefix, gateway, thisPc) != AddressToGiveProblem::None)
            std::abort();
        if (*current != *given && toNumber(*given) <= toNumber(*current))
            std::abort(); // the row only moves on
        std::vector<Ipv4Octets> taken = thisPc;
        taken.push_back(kFactoryDeviceAddress);
        current = nextDeviceAddress(*given, prefix, gateway, taken);
    }
    return 0;
}
