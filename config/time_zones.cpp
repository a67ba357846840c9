/*
 * Converts UTC offsets in minutes to labels, seconds and settings text, and reads that text back.
 * One sorted list, built on first use, holds the offered offsets; the membership test, the
 * clamping of seconds and the parser all depend on it.
 */
#include "config/time_zones.h"

#include "config/ascii.h"

#include <algorithm>
#include <cstdlib>

namespace quorvane {
namespace {

// "+H", "+HH", ":MM": the sign, then hours and minutes of the offset's magnitude.
struct Parts {
    char sign;
    long long hours;
    long long minutes;
};

// The sign is kept apart because -210 / 60 and -210 % 60 would both be negative; here -210 becomes
// '-', 3, 30.
Parts Split(int minutes)
{
    const long long magnitude = std::llabs(static_cast<long long>(minutes));
    return Parts{minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60};
}

std::string TwoDigits(long long value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

const std::vector<int>& TimeZoneOffsets()
{
    static const std::vector<int> offsets = [] {
        std::vector<int> list;
        for (int hour = -12; hour <= 14; ++hour)
            list.push_back(hour * 60);
        for (int odd : {-570, -210, 210, 270, 330, 345, 390, 525, 570, 630, 765})
            list.push_back(odd);
        // The odd offsets were appended after the whole hours, but the binary search and the
        // front() and back() limits need ascending order.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return offsets;
}

bool IsOfferedTimeZone(int minutes)
{
    const std::vector<int>& offsets = TimeZoneOffsets();
    return std::binary_search(offsets.begin(), offsets.end(), minutes);
}

std::int32_t TimeZoneOffsetSeconds(int minutes)
{
    const std::vector<int>& offsets = TimeZoneOffsets();
    // The limits are -720 and 840, so 900 gives 840 * 60 = 50400 and the product cannot overflow.
    return std::clamp(minutes, offsets.front(), offsets.back()) * 60;
}

std::string TimeZoneLabel(int minutes)
{
    const Parts p = Split(minutes);
    std::string label = std::string("GMT") + p.sign + std::to_string(p.hours);
    if (p.minutes != 0)
        label += ":" + TwoDigits(p.minutes);
    return label;
}

std::string OffsetText(long long seconds)
{
    const long long magnitude = seconds < 0 ? -seconds : seconds;
    std::string text = (seconds < 0 ? "-" : "+") + TwoDigits(magnitude / 3600) + ":" +
                       TwoDigits(magnitude / 60 % 60);
    if (magnitude % 60 != 0)
        text += ":" + TwoDigits(magnitude % 60);
    return text;
}

std::string TimeZoneProfileText(int minutes)
{
    // 60LL widens the product before it is formed, so no int overflows.
    return OffsetText(minutes * 60LL);
}

bool HasOffsetShape(std::string_view text)
{
    return text.size() == 6 && (text[0] == '+' || text[0] == '-') && IsAsciiDigit(text[1]) &&
           IsAsciiDigit(text[2]) && text[3] == ':' && IsAsciiDigit(text[4]) &&
           IsAsciiDigit(text[5]);
}

std::optional<int> ParseTimeZoneProfileText(std::string_view text)
{
    if (!HasOffsetShape(text))
        return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    // Without this test "+04:90" would add up to 330 and pass as +05:30.
    if (minutes >= 60)
        return std::nullopt;
    const int offset = (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
    if (!IsOfferedTimeZone(offset))
        return std::nullopt;
    return offset;
}

} // namespace quorvane
