#pragma once

#include "config/config_packet.h"
#include "config/time_zones.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The main window's values at the moment Set Config is pressed. Every text is already 8-bit, in the
// system's 8-bit code page.
struct FormValues {
    int timeZoneMinutes = kDefaultTimeZoneMinutes; // east of UTC, one of TimeZoneOffsets()
    std::string screenOff;
    int phoneCount = 0;
    std::vector<std::string> phones; // list rows; only the first phoneCount are read
    AddressMode addressMode = AddressMode::Dhcp;
    std::string address; // dotted a.b.c.d
    std::string prefix;
    std::string gateway;
};

struct BuildResult {
    std::optional<ConfigPacket> packet;
    std::string refusal;                // set exactly when packet is empty
    std::optional<ConfigRecord> record; // what the packet carries, with it
};

extern const char* const kPhoneLengthRefusal;

BuildResult BuildConfigPacket(const FormValues& form);

// Leading white space, an optional sign and decimal digits up to the first non-digit; no digits
// read as 0, values beyond 32 bits saturate. Trailing text is ignored, never refused.
std::int32_t ReadDecimal(std::string_view text);

// Splits a.b.c.d into up to four parts (fewer when the text ends early; empty parts between
// adjacent dots; anything from a fourth dot on is dropped).
std::vector<std::string_view> SplitDottedQuad(std::string_view text);

} // namespace quorvane
