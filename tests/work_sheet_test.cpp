/*
 * Checks how the text of a work sheet becomes one profile per device, without touching the disk.
 * Each parsing test hands ParseWorkSheet a sheet and a base profile, static or DHCP, and compares
 * the rows or the errors that come back. A cell that is empty or has no column takes the base's
 * value, so the expected values come partly from the sheet and partly from StaticBase or DhcpBase.
 * Errors are compared by rule, line and cell rather than by message. The last test tries the two
 * checks for phone numbers that a spreadsheet has turned into numbers.
 */
#include "config/ipv4.h"
#include "config/work_sheet.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvane;

namespace {

// The time zone, the screen time and the second phone are values the tests look for in rows that
// leave those cells empty; changing one here changes what they expect.
Profile StaticBase()
{
    Profile p;
    p.timeZoneMinutes = 480;
    p.screenOffSeconds = 60;
    p.phones = {"0911111111", "0922222222"};
    p.mode = AddressMode::Static;
    p.address = {192, 168, 1, 10};
    p.prefix = 24;
    p.gateway = {192, 168, 1, 1};
    return p;
}

// The mode, address, prefix and gateway keep the defaults of Profile. The tests count on these
// meaning DHCP, no prefix and an all-zero gateway.
Profile DhcpBase()
{
    Profile p;
    p.phones = {"0911111111"};
    return p;
}

// The text must be a valid dotted quad, since the result is dereferenced without a check.
Ipv4Octets Ip(const char* text)
{
    return *ParseDottedQuad(text);
}

// One "label=address" for each row, in row order, each followed by a space; the expected text
// therefore ends in a space too.
std::string Addresses(const WorkSheetResult& result)
{
    std::string text;
    for (const WorkSheetRow& row : result.rows)
        text += row.label + "=" + DottedQuad(row.profile.address) + " ";
    return text;
}

} // namespace

// The forms spreadsheets save: comma or semicolon, quotes with "" inside, CR LF, a BOM, a trailing
// empty line, Chinese labels; the values of each row, with the base's where a cell is empty.
TEST(WorkSheetTest, ReadsTheFormsSpreadsheetsWrite)
{
    // The same three devices in three forms, so one set of checks serves them all. The second form
    // also has capitals in its header, a row of bare separators that gives no device, and a last
    // row that stops after three of its seven cells. The third begins with a line that names the
    // separator.
    const char* const sheets[] = {
        "label,phone1,phone3,mode,address,timeZone,screenOffSeconds\n"
        "Shop 12,0912345678,,static,192.168.1.50,+05:30,0\n"
        "\"Flat \"\"B\"\", 2F\",,,dhcp,,,255\n"
        "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97,,0933333333,,,,\n",

        "\xEF\xBB\xBFLabel;Phone1;Phone3;Mode;Address;TimeZone;ScreenOffSeconds\r\n"
        "Shop 12;0912345678;;static;192.168.1.50;+05:30;0\r\n"
        "\"Flat \"\"B\"\", 2F\";;;dhcp;;;255\r\n"
        ";;;;;;\r\n"
        "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97;;0933333333\r\n"
        "\r\n",

        "sep=;\n"
        "label;phone1;phone3;mode;address;timeZone;screenOffSeconds\n"
        "Shop 12;0912345678;;static;192.168.1.50;+05:30;0\n"
        "\"Flat \"\"B\"\", 2F\";;;dhcp;;;255\n"
        "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97;;0933333333\n",
    };
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        const WorkSheetResult result = ParseWorkSheet(sheet, StaticBase());
        ASSERT_TRUE(result.accepted()) << result.errors.size();
        ASSERT_EQ(result.rows.size(), 3u);

        const WorkSheetRow& shop = result.rows[0];
        EXPECT_EQ(shop.line, std::string(sheet).rfind("sep=", 0) == 0 ? 3 : 2);
        EXPECT_EQ(shop.label, "Shop 12");
        // phone1 replaces the first number, the second stays as there is no phone2 column, and the
        // empty phone3 adds nothing.
        EXPECT_EQ(shop.profile.phones, (std::vector<std::string>{"0912345678", "0922222222"}));
        // +05:30 is 5 * 60 + 30 minutes.
        EXPECT_EQ(shop.profile.timeZoneMinutes, 330);
        // A 0 in the cell is a value of its own and must not be taken for an empty cell, which
        // would give the base's 60.
        EXPECT_EQ(shop.profile.screenOffSeconds, 0);
        EXPECT_EQ(shop.profile.address, Ip("192.168.1.50"));
        EXPECT_FALSE(shop.nextFreeAddress);

        const WorkSheetRow& flat = result.rows[1];
        EXPECT_EQ(flat.label, "Flat \"B\", 2F");
        EXPECT_EQ(flat.profile.mode, AddressMode::Dhcp);
        EXPECT_EQ(flat.profile.screenOffSeconds, 255);
        EXPECT_EQ(flat.profile.timeZoneMinutes, 480);

        const WorkSheetRow& chinese = result.rows[2];
        EXPECT_EQ(chinese.label, "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97");
        // The base has two numbers, so phone3 is added as a third behind them.
        EXPECT_EQ(chinese.profile.phones,
                  (std::vector<std::string>{"0911111111", "0922222222", "0933333333"}));
        EXPECT_TRUE(chinese.nextFreeAddress);
        // The search for a free address begins with the base's own, and here nothing else holds
        // it.
        EXPECT_EQ(chinese.profile.address, Ip("192.168.1.10"));
        EXPECT_EQ(chinese.profile.gateway, Ip("192.168.1.1"));
        EXPECT_EQ(chinese.profile.screenOffSeconds, 60);
    }
}

// A quoted cell may hold a line break (Alt+Enter in a spreadsheet): not in a label, which goes on
// one line of the log, but the next row's line is counted on.
TEST(WorkSheetTest, QuotedLineBreakKeepsLineNumbers)
{
    const WorkSheetResult result =
        ParseWorkSheet("label,screenOffSeconds\n\"Box\n1\",5\nBox 2,300\n", StaticBase());
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0], (WorkSheetError{WorkSheetRule::LabelControlCharacter,
                                                2,
                                                "label",
                                                "Box\n1",
                                                0,
                                                StaticAddressProblem::None,
                                                {}}));
    EXPECT_EQ(result.errors[1], (WorkSheetError{WorkSheetRule::ScreenOff,
                                                4,
                                                "screenOffSeconds",
                                                "300",
                                                0,
                                                StaticAddressProblem::None,
                                                {}}));
}

// Static rows without an address take the next free address from the base's on, passing over
// the gateway, this PC, the factory address and every address the sheet names, in row order.
TEST(WorkSheetTest, FreeAddressesPassOverTakenOnes)
{
    // a takes 198 itself. For b, 199 is this PC, 200 is passed over as well and 201 belongs to c,
    // so it gets 202, and d gets 203. As c stands below b, the addresses in the sheet must all be
    // known before the first free one is given out.
    Profile base = StaticBase();
    base.address = Ip("192.168.1.198");
    const WorkSheetResult result = ParseWorkSheet("label,address\n"
                                                  "a,\n"
                                                  "b,\n"
                                                  "c,192.168.1.201\n"
                                                  "d,\n"
                                                  "e,192.168.1.5\n",
                                                  base, {Ip("192.168.1.199")});
    ASSERT_TRUE(result.accepted());
    EXPECT_EQ(Addresses(result), "a=192.168.1.198 b=192.168.1.202 c=192.168.1.201 "
                                 "d=192.168.1.203 e=192.168.1.5 ");

    base.address = Ip("192.168.1.253");
    const WorkSheetResult full = ParseWorkSheet("label\na\nb\nc\n", base);
    ASSERT_EQ(full.errors.size(), 1u);
    EXPECT_EQ(full.errors[0].rule, WorkSheetRule::NoFreeAddress);
    EXPECT_EQ(full.errors[0].line, 4);
    EXPECT_EQ(full.errors[0].detail, "192.168.1.0/24");
}

// Against a DHCP base a static row must bring its own address and prefix; a DHCP row may not
// carry any.
TEST(WorkSheetTest, StaticRowsOnADhcpBase)
{
    const WorkSheetResult good =
        ParseWorkSheet("label,mode,address,prefix\na,static,10.0.0.5,8\nb,,,\n", DhcpBase());
    ASSERT_TRUE(good.accepted());
    EXPECT_EQ(good.rows[0].profile.mode, AddressMode::Static);
    EXPECT_EQ(good.rows[0].profile.gateway, Ipv4Octets{});
    EXPECT_EQ(good.rows[1].profile.mode, AddressMode::Dhcp);

    // Row a breaks two rules and both are reported, the prefix before the address; the comparison
    // below holds the parser to that order.
    const WorkSheetResult bad = ParseWorkSheet(
        "label,mode,address,prefix,gateway\na,static,,,\nb,dhcp,10.0.0.5,,\n", DhcpBase());
    std::vector<WorkSheetRule> rules;
    for (const WorkSheetError& e : bad.errors)
        rules.push_back(e.rule);
    EXPECT_EQ(rules, (std::vector<WorkSheetRule>{WorkSheetRule::PrefixMissing,
                                                 WorkSheetRule::AddressMissing,
                                                 WorkSheetRule::NotWithDhcp}));
}

// A sheet full of errors names the first 20 and counts the rest.
TEST(WorkSheetTest, KeepsTheFirstTwentyErrors)
{
    std::string sheet = "label,phone1\n";
    for (int i = 0; i < 30; ++i)
        sheet += "box" + std::to_string(i) + ",12345\n";
    const WorkSheetResult result = ParseWorkSheet(sheet, StaticBase());
    EXPECT_TRUE(result.rows.empty());
    ASSERT_EQ(result.errors.size(), kMaxWorkSheetErrors);
    EXPECT_EQ(result.moreErrors, 10u);
    EXPECT_EQ(result.errors.back().line, 21);
}

TEST(WorkSheetTest, SpreadsheetNumberForms)
{
    // 0912345678 saved as a number becomes 912345678. Nine digits are not enough for this check:
    // they must begin with the 9 that followed the lost 0.
    EXPECT_TRUE(IsDroppedLeadingZero("912345678"));
    EXPECT_FALSE(IsDroppedLeadingZero("812345678"));
    EXPECT_FALSE(IsDroppedLeadingZero("0912345678"));
    // A decimal comma and a small e count as well, and the fraction may be missing.
    for (const char* cell : {"9.12E+08", "9.12346E+08", "1E+09", "9,12E+08", "9.12e+08"})
        EXPECT_TRUE(IsExponentNotation(cell)) << cell;
    // Not taken for it: a negative exponent, no digits before the E, after the point or after the
    // plus sign, no exponent at all, and a space at the end.
    for (const char* cell : {"9.12E-08", "E+08", "9.E+08", "9.12E+", "0912345678", "9.12E+08 "})
        EXPECT_FALSE(IsExponentNotation(cell)) << cell;
}
