#pragma once

#include "config/config_packet.h"
#include "config/time_zones.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Settings files ("profiles") are read whole and refused above this size.
constexpr std::size_t kMaxProfileSize = 65536;
constexpr int kProfileVersion = 1;

// One device configuration as the window shows it. address, prefix and gateway are used only in
// static mode and are zero after reading a DHCP profile.
struct Profile {
    int timeZoneMinutes = kDefaultTimeZoneMinutes;
    int screenOffSeconds = 0;
    std::vector<std::string> phones; // each exactly kPhoneLength bytes
    AddressMode mode = AddressMode::Dhcp;
    Ipv4Octets address{};
    int prefix = 0;
    Ipv4Octets gateway{};

    bool operator==(const Profile& other) const;
    bool operator!=(const Profile& other) const { return !(*this == other); }
};

struct ProfileResult {
    std::optional<Profile> profile;
    std::string error; // one message for an installer; set exactly when profile is empty
};

// Reads a settings file's bytes, all or nothing. A refusal names the key ("network.prefix: ...",
// "phones[2]: ...") or the place of a syntax error ("line 3, column 14: ...") and says what is
// wrong. A UTF-8 byte order mark at the start is passed over.
ProfileResult parseProfile(std::string_view fileBytes);

// The first value of p that parseProfile would refuse once written, named as parseProfile names it;
// empty when p can be written and read back unchanged.
std::string checkProfile(const Profile& p);

// The file text for p: the keys in their fixed order, two-space indentation, a final newline. Text
// outside printable ASCII is escaped, so the result is always valid JSON; values checkProfile
// refuses are written as they stand and refused when read.
std::string writeProfile(const Profile& p);

// What Set Config sends for p. Values beyond their range (possible only when checkProfile refuses
// p) are kept inside the record's fields.
ConfigRecord toConfigRecord(const Profile& p);

} // namespace quorvane
