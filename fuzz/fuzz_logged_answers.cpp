// Arbitrary bytes as a session log's start or end: the header check and the reader never crash, a
// header is found only where its text is, and each row read has a time within the years allowed.
#include "config/logged_answers.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

using namespace quorvane;

namespace {
constexpr std::string_view kHeader = "\xEF\xBB\xBFtime,device address,label\r\n";
constexpr std::string_view kOlderHeader = "time,device address,interface,address mode,address,"
                                          "prefix,gateway,phone count,this PC's address\r\n";
// 0001-01-01T00:00:00+18:00 and 9999-12-31T23:59:59-18:00, in seconds since 1970.
constexpr std::int64_t kEarliest = -62135596800 - 18 * 3600;
constexpr std::int64_t kLatest = 253402300799 + 18 * 3600;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A header is found only when the file's first line is whole and holds that header's cells.
    const std::vector<std::string_view> known{kHeader, kOlderHeader};
    if (const std::optional<std::size_t> found = findLogHeader(text, known)) {
        if (*found >= known.size() || text.find('\n') == std::string_view::npos ||
            text.find("device address") == std::string_view::npos)
            std::abort();
    }
    for (const LoggedAnswer& row : readLoggedAnswers(text)) {
        if (row.utcSeconds < kEarliest || row.utcSeconds > kLatest ||
            row.label.find('\n') != std::string::npos)
            std::abort();
    }
    if (const std::optional<std::int64_t> time = parseTimeWithOffset(text)) {
        if (*time < kEarliest || *time > kLatest)
            std::abort();
    }
    return 0;
}
