/*
 * Turns the values of a configuration into English text. The small converters each make one value
 * readable, and networkText and describeConfigRecord join their results into a line or a block.
 * Nothing here keeps state or rejects a record: an unknown mode byte still comes out as text. The
 * two differ on addresses, which networkText gives only for the static mode and
 * describeConfigRecord prints whatever the mode.
 */
#include "provisioning/config_text.h"

#include "config/ascii.h"
#include "config/ipv4.h"
#include "config/time_zones.h"

#include <QByteArray>

namespace quorvane {

namespace {

// A phone slot's bytes in quotes, so spaces show; bytes outside printable ASCII as \xNN.
QString quotedPhone(const PhoneNumber& phone)
{
    QString text = "\"";
    // The quote and the backslash are escaped too (\x22, \x5c), so neither can be mistaken for the
    // closing quote or the start of an escape.
    for (const std::uint8_t byte : phone) {
        if (isPrintableAscii(static_cast<char>(byte)) && byte != '"' && byte != '\\')
            text += QChar(byte);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QChar('0'));
    }
    return text + "\"";
}

} // namespace

QString dottedQuadText(const Ipv4Octets& octets)
{
    return QString::fromStdString(dottedQuad(octets));
}

QString devicesText(int count)
{
    return count == 1 ? QStringLiteral("1 device") : QStringLiteral("%1 devices").arg(count);
}

QString utcOffsetText(std::int32_t seconds)
{
    return "UTC" + QString::fromStdString(offsetText(seconds));
}

QString addressModeText(AddressMode mode)
{
    switch (mode) {
    case AddressMode::Static:
        return "static";
    case AddressMode::Dhcp:
        return "dhcp";
    }
    return QStringLiteral("unknown (%1)").arg(static_cast<int>(mode));
}

QString networkText(const ConfigRecord& r)
{
    if (r.addressMode != AddressMode::Static)
        return addressModeText(r.addressMode);
    return QStringLiteral("static %1/%2 gateway %3")
        .arg(dottedQuadText(r.address))
        .arg(r.prefixLength)
        .arg(dottedQuadText(r.gateway));
}

QString packetHex(const ConfigPacket& packet)
{
    // The size is passed along, so a zero byte does not end the text early.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(packet.data()), static_cast<int>(packet.size()))
            .toHex());
}

QString describeConfigRecord(const ConfigRecord& r, std::uint8_t checksum)
{
    QString text;
    const auto line = [&text](const char* label, const QString& value) {
        // "Screen auto-off:" fills the 16 columns exactly; a longer label would push its value out
        // of line.
        text += QStringLiteral("  %1 %2\n").arg(QString(label).leftJustified(16)).arg(value);
    };
    line("Time zone:", QStringLiteral("%1 (flag %2, offset %3 s)")
                           .arg(utcOffsetText(r.timeZoneOffset))
                           .arg(r.timeZoneFlag)
                           .arg(r.timeZoneOffset));
    line("Screen auto-off:", QStringLiteral("%1 s").arg(r.screenOff));
    line("Phone numbers:", QString::number(r.phoneCount));
    // The count comes from the record, so the second bound keeps a larger one from reading past
    // the slots. The phone text goes in last, as a "%1" among its characters would otherwise be
    // taken for a place marker.
    for (int slot = 0; slot < r.phoneCount && slot < int(kPhoneSlots); ++slot)
        text += QStringLiteral("    %1. %2\n").arg(slot + 1).arg(quotedPhone(r.phones[slot]));
    line("Address mode:", addressModeText(r.addressMode));
    line("Address:", QStringLiteral("%1/%2").arg(dottedQuadText(r.address)).arg(r.prefixLength));
    line("Gateway:", dottedQuadText(r.gateway));
    // "OK" is fixed text and nothing is compared here: pass only a checksum that has already been
    // checked.
    line("Checksum:", QStringLiteral("0x%1 OK").arg(checksum, 2, 16, QChar('0')));
    return text;
}

} // namespace quorvane
