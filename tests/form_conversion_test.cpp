#include "config/form_conversion.h"
#include "tests/hex_bytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

// The form as a freshly opened window leaves it.
FormValues FreshForm()
{
    return FormValues{kDefaultTimeZoneMinutes, "60",      0,    {"", "", "", "", ""},
                      AddressMode::Dhcp,       "0.0.0.0", "24", "0.0.0.0"};
}

FormValues StaticForm(std::string address, std::string prefix, std::string gateway)
{
    FormValues form = FreshForm();
    form.addressMode = AddressMode::Static;
    form.address = std::move(address);
    form.prefix = std::move(prefix);
    form.gateway = std::move(gateway);
    return form;
}

std::vector<std::uint8_t> Slice(const ConfigPacket& p, std::size_t from, std::size_t count)
{
    return std::vector<std::uint8_t>(p.begin() + from, p.begin() + from + count);
}

} // namespace

TEST(DecimalReading, FollowsTheCRules)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {" 42s", 42},
        {"\t\n-5", -5},
        {"+7", 7},
        {"-", 0},
        {"- 5", 0},
        {"007", 7},
        {"1 2", 1},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"99999999999999999999999999999", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadDecimal(text), value) << '"' << text << '"';
}

TEST(DottedQuad, SplitsLikeTheAddressField)
{
    using Parts = std::vector<std::string_view>;
    const std::pair<const char*, Parts> cases[] = {
        {"", {}},
        {"192.168.1.10", {"192", "168", "1", "10"}},
        {"1..2.3", {"1", "", "2", "3"}},
        {"1.2.3", {"1", "2", "3"}},
        {"1.2.3.", {"1", "2", "3"}},
        {"1.", {"1"}},
        {".", {""}},
        {"abc", {"abc"}},
        {"...", {"", "", ""}},
        {"....", {"", "", "", ""}},
        {"1.2.3.4.5", {"1", "2", "3", "4"}},
        {"1.2.3.4x.9", {"1", "2", "3", "4x"}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(SplitDottedQuad(text), parts) << '"' << text << '"';
}

TEST(BuildConfigPacket, FreshFormGivesTheDefaultPacket)
{
    const BuildResult r = BuildConfigPacket(FreshForm());
    ASSERT_TRUE(r.packet);
    EXPECT_TRUE(r.refusal.empty());
    const DecodeResult d = DecodeConfigPacket(r.packet->data(), r.packet->size());
    ASSERT_TRUE(d.record);
    EXPECT_EQ(d.record->timeZoneFlag, 1);
    EXPECT_EQ(d.record->timeZoneOffset, 28800);
    EXPECT_EQ((*r.packet)[94], 0x83);
}

TEST(BuildConfigPacket, TimeZoneGoesOutInSeconds)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::pair<int, const char*> cases[] = {
        {480, "01 80 70 00 00"},  // +08:00, 28800 s
        {330, "01 58 4D 00 00"},  // +05:30, 19800 s
        {-210, "01 C8 CE FF FF"}, // -03:30, -12600 s
        {0, "01 00 00 00 00"},
        {765, "01 4C B3 00 00"},  // +12:45, 45900 s
        {-720, "01 40 57 FF FF"}, // -12:00, -43200 s
        {840, "01 E0 C4 00 00"},  // +14:00, 50400 s
        // A caller's value beyond the offered offsets stays inside them.
        {kMax, "01 E0 C4 00 00"},
        {kMin, "01 40 57 FF FF"},
        {900, "01 E0 C4 00 00"},
    };
    for (const auto& [minutes, bytes] : cases) {
        FormValues form = FreshForm();
        form.timeZoneMinutes = minutes;
        const BuildResult r = BuildConfigPacket(form);
        ASSERT_TRUE(r.packet);
        EXPECT_EQ(Slice(*r.packet, 21, 5), HexBytes(bytes)) << minutes;
    }
}

TEST(BuildConfigPacket, ScreenOffIsReadAndClamped)
{
    const std::pair<const char*, int> cases[] = {
        {"abc", 0}, {"-5", 0}, {"300", 255},         {" 42s", 42},        {"255", 255},
        {"0", 0},   {"", 0},   {"99999999999", 255}, {"-99999999999", 0},
    };
    for (const auto& [text, value] : cases) {
        FormValues form = FreshForm();
        form.screenOff = text;
        const BuildResult r = BuildConfigPacket(form);
        ASSERT_TRUE(r.packet);
        EXPECT_EQ((*r.packet)[26], value) << '"' << text << '"';
    }
}

TEST(BuildConfigPacket, StaticAddressesAreCutToOctets)
{
    struct Case {
        const char *address, *prefix, *gateway;
        std::vector<std::uint8_t> bytes83to92;
    };
    const Case cases[] = {
        {"192.168.1.10", "24", "192.168.1.1", {0, 192, 168, 1, 10, 24, 192, 168, 1, 1}},
        {"10.0.0.300", "8", "10.0.0.1", {0, 10, 0, 0, 44, 8, 10, 0, 0, 1}},
        {"1..2.3", "30", "-1.256.257.3x", {0, 1, 0, 2, 3, 30, 255, 0, 1, 3}},
        {"1.2.3", "24", "1.2.3.", {0, 0, 0, 0, 0, 24, 0, 0, 0, 0}},
        {"", "abc", "1.2.3.4.5", {0, 0, 0, 0, 0, 0, 1, 2, 3, 4}},
        {"0.0.0.0", "264", "0.0.0.0", {0, 0, 0, 0, 0, 8, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const BuildResult r = BuildConfigPacket(StaticForm(c.address, c.prefix, c.gateway));
        ASSERT_TRUE(r.packet);
        EXPECT_EQ(Slice(*r.packet, 83, 10), c.bytes83to92) << c.address << " / " << c.gateway;
    }
}

TEST(BuildConfigPacket, AnyModeButStaticSendsNoAddress)
{
    for (int mode : {1, 2, 255}) {
        FormValues form = StaticForm("192.168.1.10", "24", "192.168.1.1");
        form.addressMode = static_cast<AddressMode>(mode);
        const BuildResult r = BuildConfigPacket(form);
        ASSERT_TRUE(r.packet);
        EXPECT_EQ((*r.packet)[83], static_cast<std::uint8_t>(mode));
        EXPECT_EQ(Slice(*r.packet, 84, 9), std::vector<std::uint8_t>(9, 0)) << mode;
    }
}

TEST(BuildConfigPacket, PhoneRowsMustBeTenBytes)
{
    const std::string refusal = "Phone number length MUST equal to 10.";
    struct Case {
        const char* name;
        int count;
        std::vector<std::string> rows;
        bool accepted;
    };
    const Case cases[] = {
        {"no rows counted", 0, {"bad", "", "", "", ""}, true},
        {"spaces count as characters", 1, {"12345     "}, true},
        {"letters and punctuation", 2, {"+886-2 abc", "(02)123456"}, true},
        {"middle row short", 3, {"0123456789", "012345678", "0123456789"}, false},
        {"first row long", 2, {"01234567890", "0123456789"}, false},
        {"rows beyond the count ignored", 1, {"0123456789", "x", "", "", ""}, true},
        {"counted row missing", 2, {"0123456789"}, false},
        {"two-byte text measured in bytes",
         1,
         {"\xe9\x9b\xbb"
          "0123456"},
         true},
        {"count above five reads five",
         9,
         {"0123456789", "0123456789", "0123456789", "0123456789", "0123456789", "bad"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormValues form = FreshForm();
        form.phoneCount = c.count;
        form.phones = c.rows;
        const BuildResult r = BuildConfigPacket(form);
        EXPECT_EQ(r.packet.has_value(), c.accepted);
        EXPECT_EQ(r.refusal, c.accepted ? "" : refusal);
        if (!r.packet)
            continue;
        const DecodeResult d = DecodeConfigPacket(r.packet->data(), r.packet->size());
        ASSERT_TRUE(d.record);
        for (std::size_t i = 0; i < d.record->phoneCount; ++i)
            EXPECT_EQ(std::string(d.record->phones[i].begin(), d.record->phones[i].end()),
                      c.rows[i]);
        for (std::size_t i = d.record->phoneCount; i < kPhoneSlots; ++i)
            EXPECT_EQ(Slice(*r.packet, 28 + 11 * i, 11), std::vector<std::uint8_t>(11, 0));
    }
}
