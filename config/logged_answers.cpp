#include "config/logged_answers.h"

#include "config/csv.h"
#include "config/ipv4.h"
#include "config/utf8.h"

namespace quorvane {

namespace {

// Exactly count decimal digits at text[at...]; nothing otherwise.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count)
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

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the date (proleptic Gregorian), for years 1..9999.
std::int64_t daysSince1970(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// "02:11:22:33:44:55", any case, as lower case; empty for anything else.
std::string hardwareAddressIn(const std::string& text)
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

} // namespace

std::optional<std::int64_t> parseTimeWithOffset(std::string_view text)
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
    const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2),
               day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2),
               second = digitsAt(text, 17, 2);
    const auto offsetHours = digitsAt(text, 20, 2), offsetMinutes = digitsAt(text, 23, 2);
    const auto offsetSeconds = text.size() == 28 ? digitsAt(text, 26, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second || !offsetHours || !offsetMinutes ||
        !offsetSeconds)
        return std::nullopt;
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > kDaysIn[*month - 1] + (*month == 2 && isLeapYear(*year) ? 1 : 0) || *hour > 23 ||
        *minute > 59 || *second > 59 || *offsetMinutes > 59 || *offsetSeconds > 59)
        return std::nullopt;
    const int offset = *offsetHours * 3600 + *offsetMinutes * 60 + *offsetSeconds;
    if (offset > 18 * 3600)
        return std::nullopt;
    const std::int64_t local =
        daysSince1970(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    return text[19] == '+' ? local - offset : local + offset;
}

std::vector<LoggedAnswer> readLoggedAnswers(std::string_view text)
{
    std::vector<LoggedAnswer> rows;
    for (;;) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            break; // the last line has no end: it may be cut short
        CsvReader reader(text.substr(0, end + 1));
        text.remove_prefix(end + 1);
        CsvRecord record;
        if (!reader.next(record) || record.cells.size() <= kLogDeviceColumn)
            continue;
        const std::vector<std::string>& cells = record.cells;
        const std::optional<std::int64_t> time = parseTimeWithOffset(cells[kLogTimeColumn]);
        const std::optional<Ipv4Octets> device = parseDottedQuad(cells[kLogDeviceColumn]);
        if (!time || !device)
            continue;
        LoggedAnswer answer{*time, *device, std::nullopt, {}, {}, {}};
        if (cells.size() > kLogAddressColumn)
            answer.givenAddress = parseDottedQuad(cells[kLogAddressColumn]);
        if (cells.size() > kLogLabelColumn)
            answer.label = cells[kLogLabelColumn];
        if (cells.size() > kLogHardwareAddressColumn)
            answer.hardwareAddress = hardwareAddressIn(cells[kLogHardwareAddressColumn]);
        if (cells.size() > kLogSheetColumn)
            answer.sheet = cells[kLogSheetColumn];
        rows.push_back(std::move(answer));
    }
    return rows;
}

LogTextProblem logTextProblem(std::string_view text, bool atFileStart)
{
    if (atFileStart && looksLikeUtf16(text))
        return LogTextProblem::Utf16;
    if (!atFileStart) {
        const std::size_t end = text.find('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return firstInvalidUtf8(text) == std::string_view::npos ? LogTextProblem::None
                                                            : LogTextProblem::NotUtf8;
}

namespace {

// The cells of a text's first line; nothing when it does not end within text.
std::optional<std::vector<std::string>> firstLineCells(std::string_view text)
{
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    CsvReader reader(text.substr(0, end + 1));
    CsvRecord record;
    if (!reader.next(record))
        return std::nullopt;
    return record.cells;
}

} // namespace

std::optional<std::size_t> findLogHeader(std::string_view fileStart,
                                         const std::vector<std::string_view>& knownHeaders)
{
    const std::optional<std::vector<std::string>> cells = firstLineCells(fileStart);
    if (!cells)
        return std::nullopt;
    for (std::size_t i = 0; i < knownHeaders.size(); ++i) {
        if (firstLineCells(knownHeaders[i]) == cells)
            return i;
    }
    return std::nullopt;
}

} // namespace quorvane
