#pragma once

#include "config/config_packet.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {

// A session log's row as read back: when a device was answered, and its address.
struct LoggedAnswer {
    std::int64_t utcSeconds = 0; // since 1970-01-01T00:00:00Z
    Ipv4Octets device{};

    bool operator==(const LoggedAnswer& other) const
    {
        return utcSeconds == other.utcSeconds && device == other.device;
    }
};

// The rows of a session log that begin with a time and its UTC offset
// ("2026-12-14T10:41:07+08:00", seconds of the offset optional) and a device's IPv4 address;
// every other line (the header, a row cut short, anything else) is passed over. text may begin
// inside a row, as the end of a file does; CR LF and LF both end a line.
std::vector<LoggedAnswer> ReadLoggedAnswers(std::string_view text);

// "2026-12-14T10:41:07+08:00" (or "...+00:00:30") as seconds since 1970 in UTC; nothing for any
// other text, a date that does not exist or an offset beyond ±18 hours.
std::optional<std::int64_t> ParseTimeWithOffset(std::string_view text);

// What the start of a file is to a log that begins with headerLine.
enum class LogStart { Empty, SameHeader, Other };
LogStart CheckLogStart(std::string_view fileStart, std::string_view headerLine);

} // namespace quorvane
