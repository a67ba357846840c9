/*
 * Pins down the table of offered UTC offsets, held in minutes, and the conversions built on it: to
 * a display label, to the settings file's text and back, and to seconds. The tests go from the
 * table itself to chosen pairs, then a round trip over the whole table, and end with texts the
 * parser must refuse.
 */
#include "config/time_zones.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace quorvane;

TEST(TimeZones, OffersTheOffsetsInUseInAscendingOrder)
{
    const std::vector<int> expected = {
        -720, -660, -600, -570, -540, -480, -420, -360, -300, -240, -210, -180, -120,
        -60,  0,    60,   120,  180,  210,  240,  270,  300,  330,  345,  360,  390,
        420,  480,  525,  540,  570,  600,  630,  660,  720,  765,  780,  840,
    };
    EXPECT_EQ(timeZoneOffsets(), expected);
    EXPECT_TRUE(isOfferedTimeZone(kDefaultTimeZoneMinutes));
    // 28800 seconds are 480 minutes, so this also fixes the default at GMT+8.
    EXPECT_EQ(timeZoneOffsetSeconds(kDefaultTimeZoneMinutes), 28800);
}

TEST(TimeZones, LabelsAndSettingsFileTexts)
{
    struct Case {
        int minutes;
        const char* label;
        const char* profileText;
    };
    // The sign covers hours and minutes together: -210 is -(3 × 60 + 30), hence "-03:30".
    const Case cases[] = {
        {480, "GMT+8", "+08:00"},     {330, "GMT+5:30", "+05:30"}, {-210, "GMT-3:30", "-03:30"},
        {0, "GMT+0", "+00:00"},       {-720, "GMT-12", "-12:00"},  {765, "GMT+12:45", "+12:45"},
        {-570, "GMT-9:30", "-09:30"}, {840, "GMT+14", "+14:00"},   {345, "GMT+5:45", "+05:45"},
        {-60, "GMT-1", "-01:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeZoneLabel(c.minutes), c.label);
        EXPECT_EQ(timeZoneProfileText(c.minutes), c.profileText);
        EXPECT_EQ(parseTimeZoneProfileText(c.profileText), c.minutes) << c.profileText;
    }
}

TEST(TimeZones, EveryOfferedOffsetHasItsOwnLabelAndReadsBack)
{
    std::set<std::string> labels;
    for (int minutes : timeZoneOffsets()) {
        // insert() reports false for a label already in the set, so two offsets sharing one label
        // fail here.
        EXPECT_TRUE(labels.insert(timeZoneLabel(minutes)).second) << minutes;
        EXPECT_EQ(parseTimeZoneProfileText(timeZoneProfileText(minutes)), minutes);
    }
}

TEST(TimeZones, SettingsFileTextIsReadStrictly)
{
    // Accepted on reading, though zero is written as "+00:00".
    EXPECT_EQ(parseTimeZoneProfileText("-00:00"), 0);
    // Good form is not enough: "+05:15" would be 315 minutes, which is not offered. The split
    // literals stop a hex escape from swallowing the digit after it.
    const char* refused[] = {
        "",
        "+8:00",
        "08:00",
        "+0800",
        "+08:0",
        "+08:000",
        " +08:00",
        "+08:00 ",
        "+08.00",
        "+08:60",
        "+05:15",
        "+14:30",
        "+15:00",
        "-13:00",
        "-12:30",
        "+99:99",
        "GMT+8",
        "+\xEF\xBC\x90"
        "8:00",
        "\xE2\x88\x92"
        "08:00",
        "+08:3a",
    };
    for (const char* text : refused)
        EXPECT_EQ(parseTimeZoneProfileText(text), std::nullopt) << '"' << text << '"';
}
