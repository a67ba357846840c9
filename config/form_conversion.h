#pragma once

#include "config/config_packet.h"
#include "config/phone_number.h"
#include "config/profile.h"
#include "config/static_address.h"
#include "config/time_zones.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The main window's controls at the moment their settings are taken. The screen-off field is the
// only free text; every other control holds only values it offers.
struct FormValues {
    int timeZoneMinutes = kDefaultTimeZoneMinutes; // east of UTC, one of timeZoneOffsets()
    std::string screenOff;                         // as typed
    int phoneCount = 0;
    std::vector<std::string> phones; // list rows as UTF-8; only the first phoneCount are read
    AddressMode addressMode = AddressMode::Dhcp;
    Ipv4Octets address{}; // the static address fields, read only in static mode
    int prefix = 0;
    Ipv4Octets gateway{};
};

struct FormResult {
    std::optional<Profile> profile;
    // When refused for a phone number: the first counted row that cannot be sent (from 0), and
    // why.
    int row = -1;
    PhoneCheck phone;
    // When refused for the static address.
    StaticAddressProblem address = StaticAddressProblem::None;
};

// The refusal of a phone number of the wrong length: English in either language, word for word,
// because installers know it (see docs/differences.md).
extern const char* const kPhoneLengthRefusal;

// The settings the form holds, the one way from the window to a Profile. The screen-off text is
// read leniently and clamped to 0..255; a counted phone row that is not a phone number refuses
// the whole form, the first such row is named; so does a static address a device cannot have.
FormResult profileFromForm(const FormValues& form);

// Leading white space, an optional sign and decimal digits up to the first non-digit; no digits
// read as 0, values beyond 32 bits saturate. Trailing text is ignored, never refused.
std::int32_t readDecimal(std::string_view text);

} // namespace quorvane
