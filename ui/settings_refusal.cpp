/*
 * Turns a refused form result into the sentence shown to the user. A phone problem is reported
 * first; otherwise the static address problem is looked up in a table, and its text is translated
 * and filled with the subnet and with the address at fault, the device's or the gateway's. A
 * result that matches neither gives an empty text.
 */
#include "ui/settings_refusal.h"

#include "config/ipv4.h"
#include "ui/phone_lines.h"

#include <QCoreApplication>

namespace quorvane {

namespace {

using Problem = StaticAddressProblem;

// %1 is the address, %2 the subnet. The fields are named as their labels read: "IP", "Gateway".
const struct {
    // The key of the search in settingsRefusal(), which stops at the first match, so each problem
    // needs just one entry.
    Problem problem;
    // Only marked for translation here; the lookup uses the same "SettingsRefusal" context when
    // the message is built.
    const char* text;
} kAddressTexts[] = {
    {Problem::AddressNotUsable,
     QT_TRANSLATE_NOOP(
         "SettingsRefusal",
         "IP: %1 is not an address a device can have. Choose an address of the device's network, "
         "such as 192.168.1.10.")},
    {Problem::AddressIsNetwork,
     QT_TRANSLATE_NOOP(
         "SettingsRefusal",
         "IP: %1 is the network address of %2. Choose a host address for the device.")},
    {Problem::AddressIsBroadcast,
     QT_TRANSLATE_NOOP(
         "SettingsRefusal",
         "IP: %1 is the broadcast address of %2. Choose a host address for the device.")},
    {Problem::AddressIsGateway,
     QT_TRANSLATE_NOOP("SettingsRefusal",
                       "IP: %1 is the gateway's address. Give the device an address of its own.")},
    {Problem::GatewayNotUsable,
     QT_TRANSLATE_NOOP(
         "SettingsRefusal",
         "Gateway: %1 is not an address a router can have. Enter the router's address, or 0.0.0.0 "
         "for none.")},
    {Problem::GatewayOutside,
     QT_TRANSLATE_NOOP(
         "SettingsRefusal",
         "Gateway: %1 is not in the device's subnet %2. Enter the router's address in that subnet, "
         "or 0.0.0.0 for none.")},
    {Problem::GatewayIsNetwork,
     QT_TRANSLATE_NOOP("SettingsRefusal", "Gateway: %1 is the network address of %2. Enter the "
                                          "router's address, or 0.0.0.0 for none.")},
    {Problem::GatewayIsBroadcast,
     QT_TRANSLATE_NOOP(
         "SettingsRefusal",
         "Gateway: %1 is the broadcast address of %2. Enter the router's address, or 0.0.0.0 for "
         "none.")},
};

// Decides which address the message quotes. A new gateway problem must be added here as well as to
// the table, or its text would show the device's IP.
bool isGatewayProblem(Problem problem)
{
    return problem == Problem::GatewayNotUsable || problem == Problem::GatewayOutside ||
           problem == Problem::GatewayIsNetwork || problem == Problem::GatewayIsBroadcast;
}

} // namespace

QString settingsRefusal(const FormResult& result, const Ipv4Octets& address, int prefix,
                        const Ipv4Octets& gateway)
{
    // When both the phones and the address have a problem, only the phone one is told; the other
    // comes up at the next try.
    if (result.phone.problem != PhoneProblem::None)
        return phoneRefusal(result.phone);
    for (const auto& row : kAddressTexts) {
        if (row.problem == result.address) {
            const auto& named = isGatewayProblem(row.problem) ? gateway : address;
            // Not every text names the subnet, and arg() warns of a missing %2.
            QString text = QCoreApplication::translate("SettingsRefusal", row.text);
            // Where the text has no %2 this changes nothing, and %1 is left for arg() either way.
            text.replace(QLatin1String("%2"), QString::fromStdString(subnetText(address, prefix)));
            return text.arg(QString::fromStdString(dottedQuad(named)));
        }
    }
    return {};
}

} // namespace quorvane
