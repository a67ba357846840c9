#pragma once

#include "config/config_packet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A session log's row as read back: when a device was answered, its address, and its hardware
// address when the row has one (the eleventh column, "02:11:22:33:44:55" in lower case).
struct LoggedAnswer {
    std::int64_t utcSeconds = 0; // since 1970-01-01T00:00:00Z
    Ipv4Octets device{};
    std::string hardwareAddress;

    bool operator==(const LoggedAnswer& other) const
    {
        return utcSeconds == other.utcSeconds && device == other.device &&
               hardwareAddress == other.hardwareAddress;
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

// Which of knownHeaders the file that begins with fileStart begins with, comparing first lines
// only: a byte order mark before it and CR LF or LF after it are allowed on either side, as a
// spreadsheet that saved the log again writes them. Nothing when the file's first line is none of
// them or is not whole within fileStart.
std::optional<std::size_t> FindLogHeader(std::string_view fileStart,
                                         const std::vector<std::string_view>& knownHeaders);

} // namespace quorvane
