#include "config/logged_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace quorvane;

// What a row says: its time, the device, a static device's address, the sheet row's label and the
// sheet's file name.
TEST(LoggedAnswers, ReadsTimeAndDeviceOfWholeRowsOnly)
{
    const std::string log =
        "ess,cut off at the start,\r\n" // the tail of a file begins inside a row
        "time,device address,interface\r\n"
        "2026-12-14T10:41:07+08:00,192.168.1.23,eth0,static\r\n"
        "2026-12-14T02:41:08+00:00,192.168.1.24,\"a, b\",dhcp\n"
        "2026-12-13T23:41:09-03:00,10.0.0.1,,dhcp\r\n"
        "1970-01-01T00:00:30+00:00:30,10.0.0.2,x\r\n"
        "2026-02-29T10:00:00+00:00,10.0.0.3,leap day of no leap year\r\n"
        "2026-12-14T10:41:07+19:00,10.0.0.4,offset too large\r\n"
        "2026-12-14T10:41:07+08:00,10.0.0.256,not an address\r\n"
        "\"x, \"\"cut\",2026-12-14T10:41:11+00:00,10.0.0.5\r\n" // an odd quote from a cut row
        "2026-12-14T10:41:12+08:00,10.0.0.6,eth0,static,10.0.0.6,8,,1,10.0.0.2/8,"
        "\"Shop, 1\",00:11:22:33:44:55\r\n"
        // The hardware address column, after a label with a comma and a quote in it.
        "2026-12-14T10:41:13+08:00,192.168.1.200,eth0,static,192.168.1.30,24,192.168.1.1,1,"
        "192.168.1.5/24,\"Shop 3, \"\"east\"\"\",02:51:0A:7E:00:2D,7,resent,shops 20.csv\r\n"
        "2026-12-14T10:41:14+08:00,192.168.1.200,eth0,dhcp,,,,0,192.168.1.5/24,x,not confirmed\r\n"
        "2026-12-14T10:41:10+00:00,127.0.0.2,cut short";
    const std::int64_t t = 1797216067; // 2026-12-14T02:41:07Z
    EXPECT_EQ(
        readLoggedAnswers(log),
        (std::vector<LoggedAnswer>{
            {t, {192, 168, 1, 23}, std::nullopt, {}, {}, {}},
            {t + 1, {192, 168, 1, 24}, std::nullopt, {}, {}, {}},
            {t + 2, {10, 0, 0, 1}, std::nullopt, {}, {}, {}},
            {0, {10, 0, 0, 2}, std::nullopt, {}, {}, {}},
            {t + 5, {10, 0, 0, 6}, Ipv4Octets{10, 0, 0, 6}, "Shop, 1", "00:11:22:33:44:55", {}},
            {t + 6,
             {192, 168, 1, 200},
             Ipv4Octets{192, 168, 1, 30},
             "Shop 3, \"east\"",
             "02:51:0a:7e:00:2d",
             "shops 20.csv"},
            {t + 7, {192, 168, 1, 200}, std::nullopt, "x", {}, {}},
        }));
}

TEST(LoggedAnswers, FindsWhichHeaderAFileBeginsWith)
{
    const std::vector<std::string_view> known{"\xEF\xBB\xBFtime,device,label\r\n",
                                              "time,device\r\n"};
    const struct {
        std::string_view start;
        std::optional<std::size_t> found;
    } cases[] = {
        {"\xEF\xBB\xBFtime,device,label\r\n2026", 0},
        {"time,device,label\n", 0},          // saved again without the mark, LF
        {"time,device\r\n", 1},              // an older log
        {"\xEF\xBB\xBFtime,device\r\n", 1},  // an older log a spreadsheet saved again
        {"time,device,label", std::nullopt}, // first line not whole
        {"time,device,label,more\r\n", std::nullopt},
        {"\"time\",\"device\",\"label\"\r\n", 0}, // Excel quoted every cell
        {"\xEF\xBB\xBF\"time\",device\n", 1},
        {"time,dev\r\n", std::nullopt},
        {"{\"version\": 1}\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findLogHeader(c.start, known), c.found) << c.start;
}

// Rows in UTF-8 are not added to a log in another encoding; the end of a file may begin inside a
// character.
TEST(LoggedAnswers, TellsALogInAnotherEncoding)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        bool atFileStart;
        LogTextProblem problem;
    } cases[] = {
        {"time,label\r\nx,\xE6\xA1\x83\r\n", true, LogTextProblem::None},
        {"\xA1\x83\r\nx,\xE6\xA1\x83\r\n", false, LogTextProblem::None}, // tail cut inside 桃
        {"time,label\r\nx,\xAE\xE7\xB6\xE9\r\n", true, LogTextProblem::NotUtf8}, // Big5
        {"\xA1\x83\r\nx,\xAE\xE7\r\n", false, LogTextProblem::NotUtf8},
        {"\xFF\xFEt\0i\0"s, true, LogTextProblem::Utf16},
        {"t\0i\0m\0e\0"s, true, LogTextProblem::Utf16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logTextProblem(c.text, c.atFileStart), c.problem) << c.text;
}
