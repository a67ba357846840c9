/*
 * Tests the way from the values of the form to the bytes of the packet. sent() takes a form
 * through profileFromForm(), toConfigRecord() and encodeConfigPacket(), and the tests then compare
 * bytes at fixed positions or decode the packet again. Most start from freshForm() and change only
 * the fields under test, so the rest stays at known values.
 */
#include "config/form_conversion.h"
#include "tests/hex_bytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

// The form as a freshly opened window leaves it.
FormValues freshForm()
{
    FormValues form;
    form.screenOff = "60";
    form.phones = {"", "", "", "", ""};
    form.prefix = 24;
    return form;
}

FormValues staticForm(const Ipv4Octets& address, int prefix, const Ipv4Octets& gateway)
{
    FormValues form = freshForm();
    form.addressMode = AddressMode::Static;
    form.address = address;
    form.prefix = prefix;
    form.gateway = gateway;
    return form;
}

// What Set Config sends for the form; fails the test when the form is refused.
ConfigPacket sent(const FormValues& form)
{
    const FormResult r = profileFromForm(form);
    EXPECT_TRUE(r.profile);
    // A refused form is replaced by a default Profile, so the test is marked as failed but goes on
    // without reading an empty optional.
    return encodeConfigPacket(toConfigRecord(r.profile.value_or(Profile{})));
}

std::vector<std::uint8_t> slice(const ConfigPacket& p, std::size_t from, std::size_t count)
{
    // The range is not checked: from + count must not exceed the packet's 95 bytes.
    return std::vector<std::uint8_t>(p.begin() + from, p.begin() + from + count);
}

} // namespace

TEST(DecimalReading, FollowsTheCRules)
{
    // Leading white space and one sign are accepted, reading stops at the first character that is
    // no digit, and values beyond 32 bits stop at the nearest limit. The lowest value is written
    // as -2147483647 - 1 because 2147483648 alone does not fit an int.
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
        EXPECT_EQ(readDecimal(text), value) << '"' << text << '"';
}

TEST(FormToPacket, FreshFormGivesTheDefaultPacket)
{
    const ConfigPacket packet = sent(freshForm());
    const DecodeResult d = decodeConfigPacket(packet.data(), packet.size());
    ASSERT_TRUE(d.record);
    EXPECT_EQ(d.record->timeZoneFlag, 1);
    EXPECT_EQ(d.record->timeZoneOffset, 28800);
    EXPECT_EQ(d.record->screenOff, 60);
    // A fixed byte does not depend on the decoder, so it can reveal a mistake that encoder and
    // decoder share.
    EXPECT_EQ(packet[94], 0x83);
}

TEST(FormToPacket, TimeZoneGoesOutInSeconds)
{
    // Bytes 21 to 25 hold the flag and then the offset as a signed 32-bit number, lowest byte
    // first. For 480 minutes that is 28800 s, or 0x7080, sent as 80 70 00 00; negative offsets are
    // in two's complement, hence the trailing FF FF.
    const std::pair<int, const char*> cases[] = {
        {480, "01 80 70 00 00"},                           // +08:00, 28800 s
        {330, "01 58 4D 00 00"},                           // +05:30, 19800 s
        {-210, "01 C8 CE FF FF"},                          // -03:30, -12600 s
        {0, "01 00 00 00 00"},    {765, "01 4C B3 00 00"}, // +12:45, 45900 s
        {-720, "01 40 57 FF FF"},                          // -12:00, -43200 s
        {840, "01 E0 C4 00 00"},                           // +14:00, 50400 s
    };
    for (const auto& [minutes, bytes] : cases) {
        FormValues form = freshForm();
        form.timeZoneMinutes = minutes;
        EXPECT_EQ(slice(sent(form), 21, 5), hexBytes(bytes)) << minutes;
    }
}

// The screen-off field is the one free text: read as far as it holds digits, never refused.
TEST(FormToPacket, ScreenOffIsReadAndClamped)
{
    // The value goes out in the single byte 26, so it is held to 0 to 255: "300" becomes 255 and
    // "-5" becomes 0.
    const std::pair<const char*, int> cases[] = {
        {"abc", 0}, {"-5", 0}, {"300", 255},         {" 42s", 42},        {"255", 255},
        {"0", 0},   {"", 0},   {"99999999999", 255}, {"-99999999999", 0},
    };
    for (const auto& [text, value] : cases) {
        FormValues form = freshForm();
        form.screenOff = text;
        EXPECT_EQ(sent(form)[26], value) << '"' << text << '"';
    }
}

TEST(FormToPacket, StaticModeSendsTheAddressFields)
{
    const ConfigPacket packet = sent(staticForm({192, 168, 1, 10}, 24, {192, 168, 1, 1}));
    // From byte 83 on: mode 00 for static, four address bytes, the prefix 24 as 18 in hex, and
    // four gateway bytes.
    EXPECT_EQ(slice(packet, 83, 10), hexBytes("00 C0 A8 01 0A 18 C0 A8 01 01"));
}

TEST(FormToPacket, DhcpSendsNoAddress)
{
    // Starts from a filled-in static form, so the zeros below show that DHCP mode drops an address
    // the form still holds.
    FormValues form = staticForm({192, 168, 1, 10}, 24, {192, 168, 1, 1});
    form.addressMode = AddressMode::Dhcp;
    const ConfigPacket packet = sent(form);
    EXPECT_EQ(packet[83], 1);
    EXPECT_EQ(slice(packet, 84, 9), std::vector<std::uint8_t>(9, 0));
}

// A number is 10 printable ASCII characters; spaces and signs are sent as they stand.
TEST(FormToPacket, CountedPhoneRowsMustBePhoneNumbers)
{
    // row is the zero-based index of the refused row, or -1 when the form is accepted. character
    // is the refused character as UTF-8, which may be several bytes.
    struct Case {
        const char* name;
        int count;
        std::vector<std::string> rows;
        PhoneProblem problem;
        int row;
        std::string character;
    };
    // The non-ASCII row is three bytes and seven digits, so its length of ten passes and the
    // character is what gets refused. Its literal is split because the digits would otherwise be
    // read as part of the last hex escape. A counted row that does not exist is reported like one
    // of the wrong length.
    const Case cases[] = {
        {"no rows counted", 0, {"bad", "", "", "", ""}, PhoneProblem::None, -1, ""},
        {"spaces count as characters", 1, {"12345     "}, PhoneProblem::None, -1, ""},
        {"letters and punctuation", 2, {"+886-2 abc", "(02)123456"}, PhoneProblem::None, -1, ""},
        {"middle row short",
         3,
         {"0123456789", "012345678", "0123456789"},
         PhoneProblem::Length,
         1,
         ""},
        {"first row long", 2, {"01234567890", "0123456789"}, PhoneProblem::Length, 0, ""},
        {"rows beyond the count ignored",
         1,
         {"0123456789", "x", "", "", ""},
         PhoneProblem::None,
         -1,
         ""},
        {"counted row missing", 2, {"0123456789"}, PhoneProblem::Length, 1, ""},
        {"tab", 1, {"0912\t45678"}, PhoneProblem::Character, 0, "\t"},
        {"non-ASCII",
         1,
         {"\xe9\x9b\xbb"
          "0123456"},
         PhoneProblem::Character,
         0,
         "\xe9\x9b\xbb"},
        {"count above five reads five",
         9,
         {"0123456789", "0123456789", "0123456789", "0123456789", "0123456789", "bad"},
         PhoneProblem::None,
         -1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormValues form = freshForm();
        form.phoneCount = c.count;
        form.phones = c.rows;
        const FormResult r = profileFromForm(form);
        EXPECT_EQ(r.profile.has_value(), c.problem == PhoneProblem::None);
        EXPECT_EQ(r.phone.problem, c.problem);
        EXPECT_EQ(r.row, c.row);
        EXPECT_EQ(r.phone.character, c.character);
        // A refused form has no profile, so there is no packet to look at.
        if (!r.profile)
            continue;
        const ConfigPacket packet = encodeConfigPacket(toConfigRecord(*r.profile));
        const DecodeResult d = decodeConfigPacket(packet.data(), packet.size());
        ASSERT_TRUE(d.record);
        for (std::size_t i = 0; i < d.record->phoneCount; ++i)
            EXPECT_EQ(std::string(d.record->phones[i].begin(), d.record->phones[i].end()),
                      c.rows[i]);
        // Slots of 11 bytes start at byte 28, so the fifth covers 72 to 82, just before the
        // address mode. Slots past the count must be zero even when their rows hold text, as with
        // "bad" and "x" above.
        for (std::size_t i = d.record->phoneCount; i < kPhoneSlots; ++i)
            EXPECT_EQ(slice(packet, 28 + 11 * i, 11), std::vector<std::uint8_t>(11, 0));
    }
}
