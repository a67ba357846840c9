#include "provisioning/config_text.h"

#include <QByteArray>

namespace {

// A phone slot's bytes in quotes, so spaces show; bytes outside printable ASCII as \xNN.
QString QuotedPhone(const quorvane::PhoneNumber& phone)
{
    QString text = "\"";
    for (const std::uint8_t byte : phone) {
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
            text += QChar(byte);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QChar('0'));
    }
    return text + "\"";
}

} // namespace

QString DottedQuad(const quorvane::Ipv4Octets& octets)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(octets[0])
        .arg(octets[1])
        .arg(octets[2])
        .arg(octets[3]);
}

QString DevicesText(int count)
{
    return count == 1 ? QStringLiteral("1 device") : QStringLiteral("%1 devices").arg(count);
}

QString UtcOffsetText(std::int32_t seconds)
{
    const qint64 magnitude = qAbs(qint64{seconds});
    QString text = QStringLiteral("UTC%1%2:%3")
                       .arg(seconds < 0 ? '-' : '+')
                       .arg(magnitude / 3600, 2, 10, QChar('0'))
                       .arg(magnitude / 60 % 60, 2, 10, QChar('0'));
    if (magnitude % 60 != 0)
        text += QStringLiteral(":%1").arg(magnitude % 60, 2, 10, QChar('0'));
    return text;
}

QString AddressModeText(quorvane::AddressMode mode)
{
    switch (mode) {
    case quorvane::AddressMode::Static:
        return "static";
    case quorvane::AddressMode::Dhcp:
        return "DHCP";
    }
    return QStringLiteral("unknown (%1)").arg(static_cast<int>(mode));
}

QString PacketHex(const quorvane::ConfigPacket& packet)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(packet.data()), static_cast<int>(packet.size()))
            .toHex());
}

QString DescribeConfigRecord(const quorvane::ConfigRecord& r, std::uint8_t checksum)
{
    QString text;
    const auto line = [&text](const char* label, const QString& value) {
        text += QStringLiteral("  %1 %2\n").arg(QString(label).leftJustified(16)).arg(value);
    };
    line("Time zone:", QStringLiteral("%1 (flag %2, offset %3 s)")
                           .arg(UtcOffsetText(r.timeZoneOffset))
                           .arg(r.timeZoneFlag)
                           .arg(r.timeZoneOffset));
    line("Screen auto-off:", QStringLiteral("%1 s").arg(r.screenOff));
    line("Phone numbers:", QString::number(r.phoneCount));
    for (int slot = 0; slot < r.phoneCount && slot < int(quorvane::kPhoneSlots); ++slot)
        text += QStringLiteral("    %1. %2\n").arg(slot + 1).arg(QuotedPhone(r.phones[slot]));
    line("Address mode:", AddressModeText(r.addressMode));
    line("Address:", QStringLiteral("%1/%2").arg(DottedQuad(r.address)).arg(r.prefixLength));
    line("Gateway:", DottedQuad(r.gateway));
    line("Checksum:", QStringLiteral("0x%1 OK").arg(checksum, 2, 16, QChar('0')));
    return text;
}
