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

Parts split(int minutes)
{
    const long long magnitude = std::llabs(static_cast<long long>(minutes));
    return Parts{minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60};
}

std::string twoDigits(long long value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

const std::vector<int>& timeZoneOffsets()
{
    static const std::vector<int> offsets = [] {
        std::vector<int> list;
        for (int hour = -12; hour <= 14; ++hour)
            list.push_back(hour * 60);
        for (int odd : {-570, -210, 210, 270, 330, 345, 390, 525, 570, 630, 765})
            list.push_back(odd);
        std::sort(list.begin(), list.end());
        return list;
    }();
    return offsets;
}

bool isOfferedTimeZone(int minutes)
{
    const std::vector<int>& offsets = timeZoneOffsets();
    return std::binary_search(offsets.begin(), offsets.end(), minutes);
}

std::int32_t timeZoneOffsetSeconds(int minutes)
{
    const std::vector<int>& offsets = timeZoneOffsets();
    return std::clamp(minutes, offsets.front(), offsets.back()) * 60;
}

std::string timeZoneLabel(int minutes)
{
    const Parts p = split(minutes);
    std::string label = std::string("GMT") + p.sign + std::to_string(p.hours);
    if (p.minutes != 0)
        label += ":" + twoDigits(p.minutes);
    return label;
}

std::string offsetText(long long seconds)
{
    const long long magnitude = seconds < 0 ? -seconds : seconds;
    std::string text = (seconds < 0 ? "-" : "+") + twoDigits(magnitude / 3600) + ":" +
                       twoDigits(magnitude / 60 % 60);
    if (magnitude % 60 != 0)
        text += ":" + twoDigits(magnitude % 60);
    return text;
}

std::string timeZoneProfileText(int minutes)
{
    return offsetText(minutes * 60LL);
}

bool hasOffsetShape(std::string_view text)
{
    return text.size() == 6 && (text[0] == '+' || text[0] == '-') && isAsciiDigit(text[1]) &&
           isAsciiDigit(text[2]) && text[3] == ':' && isAsciiDigit(text[4]) &&
           isAsciiDigit(text[5]);
}

std::optional<int> parseTimeZoneProfileText(std::string_view text)
{
    if (!hasOffsetShape(text))
        return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (minutes >= 60)
        return std::nullopt;
    const int offset = (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
    if (!isOfferedTimeZone(offset))
        return std::nullopt;
    return offset;
}

} // namespace quorvane
