#pragma once

#include "config/config_packet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A session log's row as read back: when a device was answered, its address, and what it was
// given and its hardware address as far as the row says.
struct LoggedAnswer {
    std::int64_t utcSeconds = 0; // since 1970-01-01T00:00:00Z
    Ipv4Octets device{};
    std::optional<Ipv4Octets> givenAddress; // a static device's address; none for DHCP
    std::string label;                      // the work sheet row's label; empty for none
    std::string hardwareAddress;            // "02:11:22:33:44:55" in lower case; empty for none
    // The work sheet's file name, without its folder; empty without a sheet, and in the rows of
    // logs from before the column.
    std::string sheet;

    bool operator==(const LoggedAnswer& other) const
    {
        return utcSeconds == other.utcSeconds && device == other.device &&
               givenAddress == other.givenAddress && label == other.label &&
               hardwareAddress == other.hardwareAddress && sheet == other.sheet;
    }
};

// Where a session log's row holds what LoggedAnswer reads (columns are only ever added at the
// end, so every version's log has them there).
constexpr std::size_t kLogTimeColumn = 0;
constexpr std::size_t kLogDeviceColumn = 1;
constexpr std::size_t kLogAddressColumn = 4;
constexpr std::size_t kLogLabelColumn = 9;
constexpr std::size_t kLogHardwareAddressColumn = 10;
constexpr std::size_t kLogSheetColumn = 13;

// The rows of a session log that begin with a time and its UTC offset
// ("2026-12-14T10:41:07+08:00", seconds of the offset optional) and a device's IPv4 address;
// every other line (the header, a row cut short, anything else) is passed over. Each line is read
// as one CSV record (the log's rows hold no line breaks), so text may begin inside a row, as the
// end of a file does; CR LF and LF both end a line.
std::vector<LoggedAnswer> readLoggedAnswers(std::string_view text);

// Why rows in UTF-8 may not be added to a log's text.
enum class LogTextProblem {
    None,
    Utf16,   // UTF-16 (Excel's "Unicode Text")
    NotUtf8, // another code page, such as Big5 (Excel's "CSV" on a Chinese Windows)
};

// What the log's text is, from its start (atFileStart) or from inside a line to the file's end, as
// its end is read: then the first line, which may be cut short, is passed over.
LogTextProblem logTextProblem(std::string_view text, bool atFileStart);

// "2026-12-14T10:41:07+08:00" (or "...+00:00:30") as seconds since 1970 in UTC; nothing for any
// other text, a date that does not exist or an offset beyond ±18 hours.
std::optional<std::int64_t> parseTimeWithOffset(std::string_view text);

// Which of knownHeaders the file that begins with fileStart begins with, comparing the cells of
// first lines only: a byte order mark before it, quotes around its cells and CR LF or LF after it
// are allowed on either side, as a spreadsheet that saved the log again writes them. Nothing when
// the file's first line is none of them or is not whole within fileStart.
std::optional<std::size_t> findLogHeader(std::string_view fileStart,
                                         const std::vector<std::string_view>& knownHeaders);

} // namespace quorvane
