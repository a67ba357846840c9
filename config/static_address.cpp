#include "config/static_address.h"

#include "config/ipv4.h"

namespace quorvane {

bool isUsableHostAddress(const Ipv4Octets& address)
{
    return address[0] != 0 && address[0] != 127 && address[0] < 224;
}

StaticAddressProblem checkStaticAddress(const Ipv4Octets& address, int prefix,
                                        const Ipv4Octets& gateway)
{
    const std::uint32_t mask = prefixMask(prefix);
    const std::uint32_t host = toNumber(address);
    const std::uint32_t network = host & mask;
    const std::uint32_t broadcast = network | ~mask;
    if (!isUsableHostAddress(address))
        return StaticAddressProblem::AddressNotUsable;
    if (host == network)
        return StaticAddressProblem::AddressIsNetwork;
    if (host == broadcast)
        return StaticAddressProblem::AddressIsBroadcast;
    if (gateway == Ipv4Octets{})
        return StaticAddressProblem::None;
    const std::uint32_t router = toNumber(gateway);
    if (router == host)
        return StaticAddressProblem::AddressIsGateway;
    if (!isUsableHostAddress(gateway))
        return StaticAddressProblem::GatewayNotUsable;
    if ((router & mask) != network)
        return StaticAddressProblem::GatewayOutside;
    if (router == network)
        return StaticAddressProblem::GatewayIsNetwork;
    if (router == broadcast)
        return StaticAddressProblem::GatewayIsBroadcast;
    return StaticAddressProblem::None;
}

std::string subnetText(const Ipv4Octets& address, int prefix)
{
    return dottedQuad(toOctets(toNumber(address) & prefixMask(prefix))) + "/" +
           std::to_string(prefix);
}

std::string staticAddressError(StaticAddressProblem problem, const Ipv4Octets& address, int prefix,
                               const Ipv4Octets& gateway)
{
    const std::string subnet = subnetText(address, prefix);
    const std::string ip = "network.address: " + dottedQuad(address);
    const std::string router = "network.gateway: " + dottedQuad(gateway);
    const std::string notUsable = " is not an address a device can have (0.x.x.x, 127.x.x.x and "
                                  "224.0.0.0 and above are not)";
    switch (problem) {
    case StaticAddressProblem::None:
        return {};
    case StaticAddressProblem::AddressNotUsable:
        return ip + notUsable;
    case StaticAddressProblem::AddressIsNetwork:
        return ip + " is the network address of " + subnet + ", not a host address";
    case StaticAddressProblem::AddressIsBroadcast:
        return ip + " is the broadcast address of " + subnet + ", not a host address";
    case StaticAddressProblem::AddressIsGateway:
        return ip + " is the gateway's address";
    case StaticAddressProblem::GatewayNotUsable:
        return router + notUsable;
    case StaticAddressProblem::GatewayOutside:
        return router + " is not in the device's subnet " + subnet;
    case StaticAddressProblem::GatewayIsNetwork:
        return router + " is the network address of " + subnet + ", not a host address";
    case StaticAddressProblem::GatewayIsBroadcast:
        return router + " is the broadcast address of " + subnet + ", not a host address";
    }
    return {};
}

} // namespace quorvane
