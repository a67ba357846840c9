#include "config/logged_answers.h"

#include "config/ipv4.h"

namespace quorvane {

namespace {

// Exactly count decimal digits at text[at...]; nothing otherwise.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the date (proleptic Gregorian), for years 1..9999.
std::int64_t DaysSince1970(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The field of a CSV line with this index (0 first), its quotes taken off; nothing when the line
// has fewer fields or the field's quotes are not closed.
std::optional<std::string> CsvFieldAt(std::string_view line, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t field = 0;; ++field) {
        std::string value;
        if (at < line.size() && line[at] == '"') {
            ++at;
            for (;;) {
                if (at >= line.size())
                    return std::nullopt;
                if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"') {
                    value += '"';
                    at += 2;
                } else if (line[at] == '"') {
                    ++at;
                    break;
                } else {
                    value += line[at++];
                }
            }
        } else {
            const std::size_t comma = line.find(',', at);
            value = std::string(
                line.substr(at, comma == std::string_view::npos ? line.npos : comma - at));
            at = comma == std::string_view::npos ? line.size() : comma;
        }
        if (field == index)
            return value;
        if (at >= line.size() || line[at] != ',')
            return std::nullopt;
        ++at;
    }
}

// "02:11:22:33:44:55", any case, as lower case; empty for anything else.
std::string HardwareAddressIn(const std::string& text)
{
    if (text.size() != 17)
        return {};
    std::string lower;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (i % 3 == 2 ? c != ':' : !hex)
            return {};
        lower += c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

constexpr std::size_t kHardwareAddressField = 10;

} // namespace

std::optional<std::int64_t> ParseTimeWithOffset(std::string_view text)
{
    // yyyy-MM-ddTHH:mm:ss then +HH:MM, and :SS when the offset has seconds.
    if (text.size() != 25 && text.size() != 28)
        return std::nullopt;
    const auto at = [&text](std::size_t i, char c) {
        return text[i] == c;
    };
    if (!at(4, '-') || !at(7, '-') || !at(10, 'T') || !at(13, ':') || !at(16, ':') ||
        !(at(19, '+') || at(19, '-')) || !at(22, ':') || (text.size() == 28 && !at(25, ':')))
        return std::nullopt;
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2),
               second = Digits(text, 17, 2);
    const auto offsetHours = Digits(text, 20, 2), offsetMinutes = Digits(text, 23, 2);
    const auto offsetSeconds = text.size() == 28 ? Digits(text, 26, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second || !offsetHours || !offsetMinutes ||
        !offsetSeconds)
        return std::nullopt;
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > kDaysIn[*month - 1] + (*month == 2 && IsLeapYear(*year) ? 1 : 0) || *hour > 23 ||
        *minute > 59 || *second > 59 || *offsetMinutes > 59 || *offsetSeconds > 59)
        return std::nullopt;
    const int offset = *offsetHours * 3600 + *offsetMinutes * 60 + *offsetSeconds;
    if (offset > 18 * 3600)
        return std::nullopt;
    const std::int64_t local =
        DaysSince1970(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    return text[19] == '+' ? local - offset : local + offset;
}

std::vector<LoggedAnswer> ReadLoggedAnswers(std::string_view text)
{
    std::vector<LoggedAnswer> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (end == std::string_view::npos)
            break; // the last line has no end: it may be cut short
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t firstComma = line.find(',');
        if (firstComma == std::string_view::npos)
            continue;
        const std::size_t secondComma = line.find(',', firstComma + 1);
        if (secondComma == std::string_view::npos)
            continue;
        const std::optional<std::int64_t> time = ParseTimeWithOffset(line.substr(0, firstComma));
        const std::optional<Ipv4Octets> device =
            ParseDottedQuad(line.substr(firstComma + 1, secondComma - firstComma - 1));
        if (!time || !device)
            continue;
        const std::optional<std::string> hardware = CsvFieldAt(line, kHardwareAddressField);
        rows.push_back({*time, *device, hardware ? HardwareAddressIn(*hardware) : std::string()});
    }
    return rows;
}

namespace {

// A first line without a byte order mark before it and without its line end.
std::string_view BareFirstLine(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    text = text.substr(0, text.find('\n'));
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::size_t> FindLogHeader(std::string_view fileStart,
                                         const std::vector<std::string_view>& knownHeaders)
{
    if (fileStart.find('\n') == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = BareFirstLine(fileStart);
    for (std::size_t i = 0; i < knownHeaders.size(); ++i) {
        if (BareFirstLine(knownHeaders[i]) == line)
            return i;
    }
    return std::nullopt;
}

} // namespace quorvane
