#include "config/csv.h"
#include "config/ipv4.h"
#include "config/work_sheet.h"
#include "config/work_sheet_template.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvane;

namespace {

Profile staticBase()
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

Profile dhcpBase()
{
    Profile p;
    p.phones = {"0911111111"};
    return p;
}

Ipv4Octets ip(const char* text)
{
    return *parseDottedQuad(text);
}

std::string addressesOf(const WorkSheetResult& result)
{
    std::string text;
    for (const WorkSheetRow& row : result.rows)
        text += row.label + "=" + dottedQuad(row.profile.address) + " ";
    return text;
}

} // namespace

// The forms spreadsheets save: comma or semicolon, quotes with "" inside, CR LF, a BOM, a trailing
// empty line, Chinese labels; the values of each row, with the base's where the sheet has no
// column. Rows are numbered as the spreadsheet shows them: Excel reads "sep=;" as no row.
TEST(WorkSheetTest, ReadsTheFormsSpreadsheetsWrite)
{
    const char* const sheets[] = {
        "label,phone1,phone3,mode,address,timeZone,screenOffSeconds\n"
        "Shop 12,0912345678,,static,192.168.1.50,+05:30,0\n"
        "\"Flat \"\"B\"\", 2F\",0944444444,,dhcp,,,255\n"
        "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97,0955555555,0933333333,,,,\n",

        "\xEF\xBB\xBFLabel;Phone1;Phone3;Mode;Address;TimeZone;ScreenOffSeconds\r\n"
        "Shop 12;0912345678;;static;192.168.1.50;+05:30;0\r\n"
        "\"Flat \"\"B\"\", 2F\";0944444444;;dhcp;;;255\r\n"
        "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97;0955555555;0933333333\r\n"
        ";;;;;;\r\n"
        "\r\n",

        "sep=;\n"
        "label;phone1;phone3;mode;address;timeZone;screenOffSeconds\n"
        "Shop 12;0912345678;;static;192.168.1.50;+05:30;0\n"
        "\"Flat \"\"B\"\", 2F\";0944444444;;dhcp;;;255\n"
        "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97;0955555555;0933333333\n",
    };
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        const WorkSheetResult result = parseWorkSheet(sheet, staticBase());
        ASSERT_TRUE(result.accepted()) << result.errors.size();
        ASSERT_EQ(result.rows.size(), 3u);

        const WorkSheetRow& shop = result.rows[0];
        EXPECT_EQ(shop.row, 2);
        EXPECT_EQ(shop.label, "Shop 12");
        EXPECT_EQ(shop.profile.phones, (std::vector<std::string>{"0912345678", "0922222222"}));
        EXPECT_EQ(shop.profile.timeZoneMinutes, 330);
        EXPECT_EQ(shop.profile.screenOffSeconds, 0);
        EXPECT_EQ(shop.profile.address, ip("192.168.1.50"));
        EXPECT_FALSE(shop.nextFreeAddress);

        const WorkSheetRow& flat = result.rows[1];
        EXPECT_EQ(flat.row, 3);
        EXPECT_EQ(flat.label, "Flat \"B\", 2F");
        EXPECT_EQ(flat.profile.mode, AddressMode::Dhcp);
        EXPECT_EQ(flat.profile.screenOffSeconds, 255);
        EXPECT_EQ(flat.profile.timeZoneMinutes, 480);

        const WorkSheetRow& chinese = result.rows[2];
        EXPECT_EQ(chinese.label, "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97");
        EXPECT_EQ(chinese.row, 4);
        EXPECT_EQ(chinese.profile.phones,
                  (std::vector<std::string>{"0955555555", "0922222222", "0933333333"}));
        EXPECT_TRUE(chinese.nextFreeAddress);
        EXPECT_EQ(chinese.profile.address, ip("192.168.1.10"));
        EXPECT_EQ(chinese.profile.gateway, ip("192.168.1.1"));
        EXPECT_EQ(chinese.profile.screenOffSeconds, 60);
    }
}

// A quoted cell may hold a line break (Alt+Enter in a spreadsheet): not in a label, which goes on
// one line of the log, and it starts no row; an empty line is a row of its own, as Excel shows it.
TEST(WorkSheetTest, RowsAreTheSpreadsheetsRows)
{
    const WorkSheetResult result = parseWorkSheet(
        "label,screenOffSeconds\n\"Box\n1\",5\nBox 2,300\n\nBox 4,\"3\n0\"\nBox 5,256\n",
        staticBase());
    EXPECT_EQ(
        result.errors,
        (std::vector<WorkSheetError>{
            WorkSheetError::inCell(WorkSheetRule::LabelControlCharacter, 2, "label", "Box\n1"),
            WorkSheetError::inCell(WorkSheetRule::ScreenOff, 3, "screenOffSeconds", "300"),
            WorkSheetError::inCell(WorkSheetRule::ScreenOff, 5, "screenOffSeconds", "3\n0"),
            WorkSheetError::inCell(WorkSheetRule::ScreenOff, 6, "screenOffSeconds", "256"),
        }));

    const WorkSheetResult good = parseWorkSheet("label\n\"Box\"\n\n\nShop\n", staticBase());
    ASSERT_TRUE(good.accepted());
    EXPECT_EQ(good.rows[0].row, 2);
    EXPECT_EQ(good.rows[1].row, 5);
    EXPECT_EQ(rowsFrom(good.rows, 3).front().label, "Shop");
    EXPECT_EQ(rowsFrom(good.rows, 2).size(), 2u);
    EXPECT_TRUE(rowsFrom(good.rows, 6).empty());

    // Where the text stops being UTF-8, counted the same way.
    const WorkSheetResult notUtf8 = parseWorkSheet("label\n\"a\nb\"\n\xFF\n", staticBase());
    EXPECT_EQ(notUtf8.errors,
              (std::vector<WorkSheetError>{WorkSheetError::inSheet(WorkSheetRule::NotUtf8, 3)}));
}

// A row's phone numbers are the row's: where the sheet has a phone column, an empty cell is no
// number; only the columns the sheet does not have take the base's numbers.
TEST(WorkSheetTest, PhoneNumbersAreTheRows)
{
    struct Case {
        const char* sheet;
        std::vector<std::string> phones;
    };
    const Case cases[] = {
        {"label,phone1,phone2,address\nFlat 3F,0933333333,,\n", {"0933333333"}},
        {"label,phone1\nA,0933333333\n", {"0933333333", "0922222222"}},
        {"label,phone2\nA,0933333333\n", {"0911111111", "0933333333"}},
        {"label,phone1,phone2\nA,,\n", {}},
        {"label\nA\n", {"0911111111", "0922222222"}},
    };
    for (const Case& c : cases) {
        const WorkSheetResult result = parseWorkSheet(c.sheet, staticBase());
        ASSERT_TRUE(result.accepted()) << c.sheet;
        EXPECT_EQ(result.rows[0].profile.phones, c.phones) << c.sheet;
    }
    const WorkSheetResult gap =
        parseWorkSheet("label,phone1,phone2\nA,,0933333333\n", staticBase());
    EXPECT_EQ(gap.errors, (std::vector<WorkSheetError>{
                              WorkSheetError::inCell(WorkSheetRule::PhoneGap, 2, "phone1", {})}));
}

// Labels are compared without the white space around them (the ideographic space too) and as the
// key function folds them; mode values are read whatever their letter case, as the window writes
// them.
TEST(WorkSheetTest, LabelsAndModesAsPeopleTypeThem)
{
    const std::string shop = "\xE6\xA1\x83\xE5\x9C\x92\xE5\xBA\x97"; // 桃園店
    const std::string sheet = "label,mode,address,prefix\n" + shop + ",DHCP,,\n " + shop +
                              " ,Static,10.0.0.5,8\n" + shop + "\xE3\x80\x80,dhcp,,\n";
    const WorkSheetResult result = parseWorkSheet(sheet, dhcpBase());
    EXPECT_EQ(result.errors,
              (std::vector<WorkSheetError>{
                  WorkSheetError::repeated(WorkSheetRule::LabelRepeated, 3, "label", shop, 2),
                  WorkSheetError::repeated(WorkSheetRule::LabelRepeated, 4, "label", shop, 2),
              }));

    const WorkSheetResult modes =
        parseWorkSheet("label,mode,address,prefix\n\xE3\x80\x80"
                       "A ,DHCP,,\nB,Static,10.0.0.5,8\nC,sTaTiC,10.0.0.6,8\n",
                       dhcpBase());
    ASSERT_TRUE(modes.accepted());
    EXPECT_EQ(modes.rows[0].label, "A");
    EXPECT_EQ(modes.rows[0].profile.mode, AddressMode::Dhcp);
    EXPECT_EQ(modes.rows[1].profile.mode, AddressMode::Static);
    EXPECT_EQ(modes.rows[2].profile.mode, AddressMode::Static);

    // A key that folds letter case makes "a" and "A" one label.
    const LabelKey folded = [](std::string_view label) {
        std::string key(label);
        for (char& c : key)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return key;
    };
    const WorkSheetResult keyed = parseWorkSheet("label\na\nA\n", staticBase(), folded);
    EXPECT_EQ(keyed.errors, (std::vector<WorkSheetError>{WorkSheetError::repeated(
                                WorkSheetRule::LabelRepeated, 3, "label", "A", 2)}));
}

// UTF-16 (Excel's "Unicode Text") and tab-separated sheets are named as such.
TEST(WorkSheetTest, NamesTheFormatsThatAreNotCsvUtf8)
{
    using namespace std::string_literals;
    const struct {
        std::string sheet;
        WorkSheetError error;
    } cases[] = {
        {"\xFF\xFEl\0a\0b\0e\0l\0\t\0"s, WorkSheetError::inSheet(WorkSheetRule::Utf16)},
        {"\xFE\xFF\0l\0a\0b"s, WorkSheetError::inSheet(WorkSheetRule::Utf16)},
        {"l\0a\0b\0e\0l\0\r\0\n\0"s, WorkSheetError::inSheet(WorkSheetRule::Utf16)},
        {"label\tphone1\r\nA\t0912345678\r\n",
         WorkSheetError::inSheet(WorkSheetRule::TabSeparated, 1)},
        {"\xEF\xBB\xBF\r\nlabel\tmode\r\n",
         WorkSheetError::inSheet(WorkSheetRule::TabSeparated, 2)},
    };
    for (const auto& c : cases) {
        const WorkSheetResult result = parseWorkSheet(c.sheet, staticBase());
        EXPECT_EQ(result.errors, (std::vector<WorkSheetError>{c.error})) << c.sheet;
    }
}

// Static rows without an address take the next free address from the base's on, passing over
// the gateway, the factory address and every address the sheet names, in row order: from the
// sheet and the base alone, so the same sheet gives the same rows the same addresses on any PC.
// Rows that collide with this PC's addresses are named when they are to be sent.
TEST(WorkSheetTest, FreeAddressesPassOverTakenOnes)
{
    Profile base = staticBase();
    base.address = ip("192.168.1.198");
    const WorkSheetResult result = parseWorkSheet("label,address\n"
                                                  "a,\n"
                                                  "b,\n"
                                                  "c,192.168.1.201\n"
                                                  "d,\n"
                                                  "e,192.168.1.5\n",
                                                  base);
    ASSERT_TRUE(result.accepted());
    EXPECT_EQ(addressesOf(result), "a=192.168.1.198 b=192.168.1.199 c=192.168.1.201 "
                                   "d=192.168.1.202 e=192.168.1.5 ");
    EXPECT_EQ(
        thisPcErrors(result.rows, {ip("192.168.1.199"), ip("192.168.1.5"), ip("10.0.0.1")}),
        (std::vector<WorkSheetError>{
            WorkSheetError::inCell(WorkSheetRule::AddressIsThisPc, 3, "address", "192.168.1.199"),
            WorkSheetError::inCell(WorkSheetRule::AddressIsThisPc, 6, "address", "192.168.1.5"),
        }));

    base.address = ip("192.168.1.253");
    const WorkSheetResult full = parseWorkSheet("label\na\nb\nc\n", base);
    ASSERT_EQ(full.errors.size(), 1u);
    EXPECT_EQ(full.errors[0].rule, WorkSheetRule::NoFreeAddress);
    EXPECT_EQ(full.errors[0].row, 4);
    EXPECT_EQ(full.errors[0].detail, "192.168.1.0/24");
}

// Against a DHCP base a static row must bring its own address and prefix; a DHCP row may not
// carry any.
TEST(WorkSheetTest, StaticRowsOnADhcpBase)
{
    const WorkSheetResult good =
        parseWorkSheet("label,mode,address,prefix\na,static,10.0.0.5,8\nb,,,\n", dhcpBase());
    ASSERT_TRUE(good.accepted());
    EXPECT_EQ(good.rows[0].profile.mode, AddressMode::Static);
    EXPECT_EQ(good.rows[0].profile.gateway, Ipv4Octets{});
    EXPECT_EQ(good.rows[1].profile.mode, AddressMode::Dhcp);

    const WorkSheetResult bad = parseWorkSheet(
        "label,mode,address,prefix,gateway\na,static,,,\nb,dhcp,10.0.0.5,,\n", dhcpBase());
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
    const WorkSheetResult result = parseWorkSheet(sheet, staticBase());
    EXPECT_TRUE(result.rows.empty());
    ASSERT_EQ(result.errors.size(), kMaxWorkSheetErrors);
    EXPECT_EQ(result.moreErrors, 10u);
    EXPECT_EQ(result.errors.back().row, 21);
}

// Every row's problems at once, in row order: those of the addresses the sheet assigns as well as
// the cells', not one per reading.
TEST(WorkSheetTest, ReportsAssignedAddressesWithTheOtherErrors)
{
    Profile base = staticBase();
    base.address = ip("192.168.1.253");
    const WorkSheetResult result = parseWorkSheet("label,prefix\n"
                                                  "a,99\n"
                                                  "b,\n"
                                                  "c,\n"
                                                  "d,\n"
                                                  "e,99\n"
                                                  "f,\n",
                                                  base);
    EXPECT_EQ(result.errors, (std::vector<WorkSheetError>{
                                 WorkSheetError::inCell(WorkSheetRule::Prefix, 2, "prefix", "99"),
                                 WorkSheetError::inCell(WorkSheetRule::NoFreeAddress, 5, "address",
                                                        {}, "192.168.1.0/24"),
                                 WorkSheetError::inCell(WorkSheetRule::Prefix, 6, "prefix", "99"),
                                 WorkSheetError::inCell(WorkSheetRule::NoFreeAddress, 7, "address",
                                                        {}, "192.168.1.0/24"),
                             }));
}

TEST(WorkSheetTest, SpreadsheetNumberForms)
{
    EXPECT_TRUE(isDroppedLeadingZero("912345678"));
    EXPECT_FALSE(isDroppedLeadingZero("812345678"));
    EXPECT_FALSE(isDroppedLeadingZero("0912345678"));
    for (const char* cell : {"9.12E+08", "9.12346E+08", "1E+09", "9,12E+08", "9.12e+08"})
        EXPECT_TRUE(isExponentNotation(cell)) << cell;
    for (const char* cell : {"9.12E-08", "E+08", "9.E+08", "9.12E+", "0912345678", "9.12E+08 "})
        EXPECT_FALSE(isExponentNotation(cell)) << cell;
}

// A new sheet reads back as the row it was made from, whatever the example holds: time zones
// east and west of UTC, numbers a spreadsheet would take for formulas, padded numbers, labels with
// a separator, quotes or Han text, static or DHCP. Written with the log's formula guard the same
// cells are refused (the time zone becomes '+08:00): the sheet's cells are written as they are.
TEST(WorkSheetTemplateTest, ReadsBackAsTheRowItWasMadeFrom)
{
    Profile formulas = staticBase();
    formulas.timeZoneMinutes = -210;
    formulas.screenOffSeconds = 0;
    formulas.phones = {"+886912345", "-912345678", "=123456789", "@012345678", "119       "};
    formulas.address = ip("10.0.0.21");
    formulas.prefix = 30;
    formulas.gateway = ip("10.0.0.22");
    Profile east = dhcpBase();
    east.timeZoneMinutes = 330;
    east.screenOffSeconds = 255;
    Profile utc = dhcpBase();
    utc.timeZoneMinutes = 0;
    utc.phones.clear();
    const struct {
        const char* name;
        Profile example;
        std::string label;
    } cases[] = {
        {"static, +08:00", staticBase(), "Shop 1"},
        {"formula-like numbers, -03:30", formulas, "Flat \"B\", 2F; rear"},
        {"DHCP, +05:30", east, "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97"},
        {"no numbers, +00:00", utc, "@home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = workSheetTemplate(c.example, c.label);
        const WorkSheetResult result = parseWorkSheet(bytes, dhcpBase());
        ASSERT_TRUE(result.accepted()) << bytes;
        ASSERT_EQ(result.rows.size(), 1u);
        EXPECT_EQ(result.rows[0].row, 2);
        EXPECT_EQ(result.rows[0].label, c.label);
        EXPECT_EQ(result.rows[0].profile, c.example) << bytes;

        std::string guarded;
        CsvReader reader(bytes);
        CsvRecord record;
        while (reader.next(record))
            guarded += csvLine(record.cells, CsvGuard::Formulas);
        EXPECT_FALSE(parseWorkSheet(guarded, dhcpBase()).accepted()) << guarded;
    }
}
