#include "config/next_device_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

using namespace quorvane;

namespace {

std::string dotted(const std::optional<Ipv4Octets>& octets)
{
    if (!octets)
        return "none";
    std::ostringstream out;
    out << int{(*octets)[0]} << '.' << int{(*octets)[1]} << '.' << int{(*octets)[2]} << '.'
        << int{(*octets)[3]};
    return out.str();
}

} // namespace

TEST(nextDeviceAddress, NextHostInTheSubnet)
{
    struct Case {
        Ipv4Octets current;
        int prefix;
        Ipv4Octets gateway;
        const char* next;
    };
    const Case cases[] = {
        {{192, 168, 1, 10}, 24, {192, 168, 1, 1}, "192.168.1.11"},
        {{192, 168, 1, 10}, 24, {192, 168, 1, 11}, "192.168.1.12"},
        {{192, 168, 1, 253}, 24, {192, 168, 1, 1}, "192.168.1.254"},
        {{192, 168, 1, 254}, 24, {192, 168, 1, 1}, "none"},
        {{192, 168, 1, 255}, 24, {192, 168, 1, 1}, "none"},
        {{192, 168, 1, 253}, 24, {192, 168, 1, 254}, "none"}, // gateway at the end
        {{192, 168, 1, 0}, 24, {192, 168, 1, 1}, "192.168.1.2"},
        {{192, 168, 1, 10}, 24, {10, 0, 0, 1}, "192.168.1.11"}, // gateway elsewhere
        // /30 holds two hosts.
        {{10, 0, 0, 1}, 30, {10, 0, 0, 9}, "10.0.0.2"},
        {{10, 0, 0, 1}, 30, {10, 0, 0, 2}, "none"},
        {{10, 0, 0, 2}, 30, {10, 0, 0, 1}, "none"},
        {{10, 0, 0, 5}, 30, {10, 0, 0, 1}, "10.0.0.6"},
        // Carries across octets; x.y.z.255 and x.y.z.0 are hosts in wider subnets.
        {{10, 0, 255, 255}, 8, {10, 0, 0, 1}, "10.1.0.0"},
        {{10, 255, 255, 254}, 8, {10, 0, 0, 1}, "none"},
        {{10, 255, 255, 253}, 8, {10, 255, 255, 254}, "none"},
        {{172, 16, 0, 255}, 16, {172, 16, 1, 0}, "172.16.1.1"},
        {{172, 16, 255, 254}, 16, {172, 16, 0, 1}, "none"},
        {{192, 168, 1, 127}, 25, {192, 168, 1, 1}, "none"},
        {{192, 168, 1, 128}, 25, {192, 168, 1, 1}, "192.168.1.129"},
        // The top of the address space does not wrap around.
        {{255, 255, 255, 255}, 24, {0, 0, 0, 0}, "none"},
        {{255, 255, 255, 253}, 30, {0, 0, 0, 0}, "255.255.255.254"},
        // Prefixes the window does not offer.
        {{192, 168, 1, 10}, 7, {192, 168, 1, 1}, "none"},
        {{192, 168, 1, 10}, 31, {192, 168, 1, 1}, "none"},
        {{192, 168, 1, 10}, 32, {192, 168, 1, 1}, "none"},
        {{192, 168, 1, 10}, -1, {192, 168, 1, 1}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dotted(nextDeviceAddress(c.current, c.prefix, c.gateway)), c.next)
            << dotted(c.current) << "/" << c.prefix << " gateway " << dotted(c.gateway);
}

TEST(nextDeviceAddress, ARowOfDevicesUsesUpTheSubnet)
{
    const Ipv4Octets gateway{192, 168, 1, 252};
    std::optional<Ipv4Octets> address = Ipv4Octets{192, 168, 1, 250};
    std::string row;
    while ((address = nextDeviceAddress(*address, 24, gateway)))
        row += dotted(address) + " ";
    EXPECT_EQ(row, "192.168.1.251 192.168.1.253 192.168.1.254 ");
}

// This PC's own addresses and the factory address are never handed out.
TEST(nextDeviceAddress, PassesOverTakenAddresses)
{
    const std::vector<Ipv4Octets> taken{
        {192, 168, 1, 23}, {192, 168, 1, 24}, kFactoryDeviceAddress};
    const struct {
        Ipv4Octets current;
        const char* next;
    } cases[] = {
        {{192, 168, 1, 22}, "192.168.1.25"},
        {{192, 168, 1, 199}, "192.168.1.201"},
        {{192, 168, 1, 10}, "192.168.1.11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dotted(nextDeviceAddress(c.current, 24, {192, 168, 1, 1}, taken)), c.next);
    // Taken addresses at the top of a /30 leave nothing.
    EXPECT_EQ(dotted(nextDeviceAddress({10, 0, 0, 1}, 30, {0, 0, 0, 0}, {{10, 0, 0, 2}})), "none");
}

// The check made just before an address is given: the static-address rules, this PC's addresses
// and the factory address.
TEST(checkAddressToGive, RefusesThisPcTheFactoryAddressAndWhatBreaksTheRules)
{
    struct Case {
        Ipv4Octets address;
        AddressToGiveProblem problem;
    };
    const std::vector<Ipv4Octets> thisPc{{192, 168, 1, 2}, {10, 0, 0, 5}};
    const Case cases[] = {
        {{192, 168, 1, 10}, AddressToGiveProblem::None},
        {{192, 168, 1, 2}, AddressToGiveProblem::ThisPc},
        {{192, 168, 1, 200}, AddressToGiveProblem::FactoryAddress},
        {{192, 168, 1, 1}, AddressToGiveProblem::StaticRules},   // the gateway
        {{192, 168, 1, 0}, AddressToGiveProblem::StaticRules},   // the network
        {{192, 168, 1, 255}, AddressToGiveProblem::StaticRules}, // the broadcast
        {{10, 0, 0, 5}, AddressToGiveProblem::StaticRules},      // gateway outside its subnet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dotted(c.address));
        EXPECT_EQ(checkAddressToGive(c.address, 24, {192, 168, 1, 1}, thisPc), c.problem);
    }
}
