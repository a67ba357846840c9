#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// GMT+8, the window's default and the device's own.
constexpr int kDefaultTimeZoneMinutes = 480;

// The UTC offsets the window offers, in minutes east of UTC, ascending: every whole hour from
// -12:00 to +14:00 and the half- and quarter-hour offsets in use today.
const std::vector<int>& timeZoneOffsets();

bool isOfferedTimeZone(int minutes);

// The packet's offset in seconds east of UTC. Minutes outside the offered range are a caller's
// fault and are kept inside it.
std::int32_t timeZoneOffsetSeconds(int minutes);

// The window's text: "GMT+8", "GMT+5:30", "GMT-3:30", "GMT+0".
std::string timeZoneLabel(int minutes);

// An offset from UTC as ISO 8601 writes it: "+08:00", "-03:30", "+00:00"; seconds are added
// only when the offset has some ("+00:00:30").
std::string offsetText(long long seconds);

// A settings file's text: "+08:00", "-03:30", "+00:00".
std::string timeZoneProfileText(int minutes);

// Whether text is written +HH:MM or -HH:MM, whatever the numbers.
bool hasOffsetShape(std::string_view text);

// Reads exactly +HH:MM or -HH:MM; only offered offsets are taken.
std::optional<int> parseTimeZoneProfileText(std::string_view text);

} // namespace quorvane
