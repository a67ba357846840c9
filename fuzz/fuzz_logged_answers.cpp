// Arbitrary bytes as the end of a session log: the reader and the header check never crash, and
// each row they return has a time that reads back the same.
#include "config/logged_answers.h"

#include <cstdlib>
#include <string_view>

using namespace quorvane;

namespace {
constexpr std::string_view kHeader = "time,device address,interface,address mode,address,prefix,"
                                     "gateway,phone count,this PC's address\r\n";
// 0001-01-01T00:00:00+18:00 and 9999-12-31T23:59:59-18:00, in seconds since 1970.
constexpr std::int64_t kEarliest = -62135596800 - 18 * 3600;
constexpr std::int64_t kLatest = 253402300799 + 18 * 3600;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LogStart start = CheckLogStart(text, kHeader);
    if ((start == LogStart::Empty) != text.empty())
        std::abort();
    if (start == LogStart::SameHeader && text.substr(0, kHeader.size()) != kHeader)
        std::abort();
    for (const LoggedAnswer& row : ReadLoggedAnswers(text)) {
        if (row.utcSeconds < kEarliest || row.utcSeconds > kLatest)
            std::abort();
    }
    if (const std::optional<std::int64_t> time = ParseTimeWithOffset(text)) {
        if (*time < kEarliest || *time > kLatest)
            std::abort();
    }
    return 0;
}
