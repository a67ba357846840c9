#pragma once

#include "config/config_packet.h"

#include <QString>

#include <cstdint>

namespace quorvane {

// a.b.c.d
QString dottedQuadText(const Ipv4Octets& octets);

// "1 device", "3 devices": for logs and consoles, which are English.
QString devicesText(int count);

// "UTC+08:00"; seconds are added only when the offset has some ("UTC+00:00:30").
QString utcOffsetText(std::int32_t seconds);

// "static", "dhcp" (as a settings file writes them), or "unknown (N)" for a byte the device does
// not know.
QString addressModeText(AddressMode mode);

// What a device is told about its network, on one line: "dhcp", or
// "static 192.168.1.10/24 gateway 192.168.1.1".
QString networkText(const ConfigRecord& record);

// The packet as 190 lowercase hexadecimal digits.
QString packetHex(const ConfigPacket& packet);

// What a configuration holds, one field a line, each indented by two spaces, phone numbers in
// quotes so spaces show; ends with the checksum line.
QString describeConfigRecord(const ConfigRecord& record, std::uint8_t checksum);

} // namespace quorvane
