#include "config/logged_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace quorvane;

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
        // The hardware address column, after a label with a comma and a quote in it.
        "2026-12-14T10:41:11+08:00,192.168.1.200,eth0,static,192.168.1.30,24,192.168.1.1,1,"
        "192.168.1.5/24,\"Shop 3, \"\"east\"\"\",02:51:0A:7E:00:2D,resent\r\n"
        "2026-12-14T10:41:12+08:00,192.168.1.200,eth0,dhcp,,,,0,192.168.1.5/24,x,not confirmed\r\n"
        "2026-12-14T10:41:10+00:00,127.0.0.2,cut short";
    const std::int64_t t = 1797216067; // 2026-12-14T02:41:07Z
    EXPECT_EQ(ReadLoggedAnswers(log), (std::vector<LoggedAnswer>{
                                          {t, {192, 168, 1, 23}, {}},
                                          {t + 1, {192, 168, 1, 24}, {}},
                                          {t + 2, {10, 0, 0, 1}, {}},
                                          {0, {10, 0, 0, 2}, {}},
                                          {t + 4, {192, 168, 1, 200}, "02:51:0a:7e:00:2d"},
                                          {t + 5, {192, 168, 1, 200}, {}},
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
        {"time,dev\r\n", std::nullopt},
        {"{\"version\": 1}\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLogHeader(c.start, known), c.found) << c.start;
}
