#include "ui/settings_refusal.h"

#include "config/ipv4.h"
#include "ui/phone_lines.h"

namespace {

using Problem = quorvane::StaticAddressProblem;

// %1 is the address, %2 the subnet. The fields are named as their labels read: "IP", "Gateway".
const struct {
    Problem problem;
    LanguageText text;
} kAddressTexts[] = {
    {Problem::AddressNotUsable,
     {"IP: %1 is not an address a device can have. Choose an address of the device's network, "
      "such as 192.168.1.10.",
      "IP：%1 不是設備可以使用的位址。請選擇設備網路中的位址，例如 192.168.1.10。"}},
    {Problem::AddressIsNetwork,
     {"IP: %1 is the network address of %2. Choose a host address for the device.",
      "IP：%1 是 %2 的網路位址。請為設備選擇一個主機位址。"}},
    {Problem::AddressIsBroadcast,
     {"IP: %1 is the broadcast address of %2. Choose a host address for the device.",
      "IP：%1 是 %2 的廣播位址。請為設備選擇一個主機位址。"}},
    {Problem::AddressIsGateway,
     {"IP: %1 is the gateway's address. Give the device an address of its own.",
      "IP：%1 是閘道的位址。請給設備一個自己的位址。"}},
    {Problem::GatewayNotUsable,
     {"Gateway: %1 is not an address a router can have. Enter the router's address, or 0.0.0.0 "
      "for none.",
      "閘道：%1 不是路由器可以使用的位址。請輸入路由器的位址，沒有路由器時請輸入 0.0.0.0。"}},
    {Problem::GatewayOutside,
     {"Gateway: %1 is not in the device's subnet %2. Enter the router's address in that subnet, "
      "or 0.0.0.0 for none.",
      "閘道：%1 不在設備的子網路 %2 中。請輸入該子網路中路由器的位址，沒有路由器時請輸入 "
      "0.0.0.0。"}},
    {Problem::GatewayIsNetwork,
     {"Gateway: %1 is the network address of %2. Enter the router's address, or 0.0.0.0 for none.",
      "閘道：%1 是 %2 的網路位址。請輸入路由器的位址，沒有路由器時請輸入 0.0.0.0。"}},
    {Problem::GatewayIsBroadcast,
     {"Gateway: %1 is the broadcast address of %2. Enter the router's address, or 0.0.0.0 for "
      "none.",
      "閘道：%1 是 %2 的廣播位址。請輸入路由器的位址，沒有路由器時請輸入 0.0.0.0。"}},
};

bool IsGatewayProblem(Problem problem)
{
    return problem == Problem::GatewayNotUsable || problem == Problem::GatewayOutside ||
           problem == Problem::GatewayIsNetwork || problem == Problem::GatewayIsBroadcast;
}

} // namespace

QString SettingsRefusal(const quorvane::FormResult& result, const quorvane::Ipv4Octets& address,
                        int prefix, const quorvane::Ipv4Octets& gateway, Language language)
{
    if (result.phone.problem != quorvane::PhoneProblem::None)
        return PhoneRefusal(result.phone, language);
    for (const auto& row : kAddressTexts) {
        if (row.problem == result.address) {
            const auto& named = IsGatewayProblem(row.problem) ? gateway : address;
            // Not every text names the subnet, and arg() warns of a missing %2.
            QString text = row.text.in(language);
            text.replace(QLatin1String("%2"),
                         QString::fromStdString(quorvane::SubnetText(address, prefix)));
            return text.arg(QString::fromStdString(quorvane::DottedQuad(named)));
        }
    }
    return {};
}
