#include "config/form_conversion.h"
#include "config/profile.h"
#include "tests/hex_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvane;

namespace {

// The example of the settings file format, as the window writes it.
const std::string kExample = R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 60,
  "phones": ["0912345678", "0987654321"],
  "network": { "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1" }
}
)";

// kExample with its one occurrence of from replaced.
std::string edit(const std::string& from, const std::string& to)
{
    const std::size_t at = kExample.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(kExample.find(from, at + 1), std::string::npos) << from;
    std::string text = kExample;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string withNetwork(const std::string& object)
{
    return edit(
        R"({ "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1" })",
        object);
}

std::string withAddress(const std::string& value)
{
    return edit(R"("192.168.1.10")", value);
}

std::string padded(std::string text, std::size_t size)
{
    text.resize(size, ' ');
    return text;
}

Profile exampleProfile()
{
    Profile p;
    p.timeZoneMinutes = 480;
    p.screenOffSeconds = 60;
    p.phones = {"0912345678", "0987654321"};
    p.mode = AddressMode::Static;
    p.address = {192, 168, 1, 10};
    p.prefix = 24;
    p.gateway = {192, 168, 1, 1};
    return p;
}

Profile dhcpProfile(int timeZoneMinutes, int screenOffSeconds, std::vector<std::string> phones)
{
    Profile p;
    p.timeZoneMinutes = timeZoneMinutes;
    p.screenOffSeconds = screenOffSeconds;
    p.phones = std::move(phones);
    p.mode = AddressMode::Dhcp;
    return p;
}

std::vector<std::uint8_t> bytesOf(const ConfigPacket& packet)
{
    return std::vector<std::uint8_t>(packet.begin(), packet.end());
}

// The list of offsets as the error message words it, shared by the two cases that expect it. It
// has to follow the parser's text to the letter, and a newly offered offset changes both.
const char* const kZoneList = "(whole hours from -12:00 to +14:00, or -09:30, -03:30, +03:30, "
                              "+04:30, +05:30, +05:45, +06:30, +08:45, +09:30, +10:30, +12:45)";

} // namespace

void PrintTo(const Profile& p, std::ostream* out)
{
    *out << writeProfile(p);
}

TEST(Profile, ReadsGoodFiles)
{
    Profile escapes;
    escapes.timeZoneMinutes = -720;
    escapes.screenOffSeconds = 0;
    escapes.phones = {"0912345678", "091234567/", R"(09"12\3456)"};
    escapes.mode = AddressMode::Static;
    escapes.address = {10, 0, 0, 1};
    escapes.prefix = 30;
    escapes.gateway = {10, 0, 0, 2};

    std::string crlfTabs; // every line ends in CR LF, and the next starts with a tab
    for (char c : kExample)
        crlfTabs += c == '\n' ? std::string("\r\n\t") : std::string(1, c);

    struct Case {
        const char* name;
        std::string file;
        Profile profile;
    };
    const Case cases[] = {
        {"the format's example", kExample, exampleProfile()},
        {"keys in any order, no white space",
         R"({"network":{"mode":"dhcp"},"phones":[],"screenOffSeconds":0,"timeZone":"-03:30","quorvane":1})",
         dhcpProfile(-210, 0, {})},
        {"byte order mark", "\xEF\xBB\xBF" + kExample, exampleProfile()},
        {"CR LF and tabs", crlfTabs, exampleProfile()},
        {"exactly 64 KiB", padded(kExample, 65536), exampleProfile()},
        {"five phones, the last padded",
         R"({"quorvane": 1, "timeZone": "+14:00", "screenOffSeconds": 255, "phones": ["0911111111",
            "0922222222", "0933333333", "0944444444", "12345     "], "network": {"mode": "dhcp"}})",
         dhcpProfile(840, 255,
                     {"0911111111", "0922222222", "0933333333", "0944444444", "12345     "})},
        {"escapes that stand for printable ASCII",
         R"({"quorvane": 1, "timeZone": "-12:00", "screenOffSeconds": 0,
             "phones": ["\u0030912345678", "091234567\/", "09\"12\\3456"],
             "network": {"gateway": "10.0.0.2", "prefix": 30, "address": "10.0.0.1",
                         "mode": "static"}})",
         escapes},
        {"UTC written with a minus, zero written -0",
         edit("\"+08:00\"", "\"-00:00\"").replace(kExample.find("60,"), 2, "-0"),
         [] {
             Profile p = exampleProfile();
             p.timeZoneMinutes = 0;
             p.screenOffSeconds = 0;
             return p;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileResult r = parseProfile(c.file);
        ASSERT_TRUE(r.profile) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(*r.profile, c.profile);
    }
}

TEST(Profile, RefusesBadFilesWithOneMessage)
{
    const std::string tooDeep(60000, '[');
    const std::string address = "192.168.1.10";
    const std::string addressError =
        " must be four numbers 0..255 joined by dots, without leading zeros";
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        // The file as a whole.
        {"empty", "", "the file is empty"},
        {"white space only", " \n\t\r\n", "the file is empty"},
        {"byte order mark only", "\xEF\xBB\xBF", "the file is empty"},
        {"one byte over 64 KiB", padded(kExample, 65537),
         "the file is 65537 bytes; a settings file may be at most 65536 bytes (64 KiB)"},
        {"not JSON", "quorvane = 1\n", "line 1, column 1: expected a value"},
        {"an array", "[1]", "the file must hold one JSON object {...}, not an array"},
        {"a string", "\"x\"", "the file must hold one JSON object {...}, not a string"},
        {"trailing text", kExample + "x",
         "line 8, column 1: unexpected text after the closing '}'"},
        {"two objects", kExample + kExample,
         "line 8, column 1: unexpected text after the closing '}'"},
        {"cut short", kExample.substr(0, kExample.size() - 2),
         "line 7, column 1: unexpected end of the file, expected ',' or '}'"},

        // JSON syntax, with the place of the fault.
        {"missing comma", edit("60,", "60"), "line 5, column 3: expected ',' or '}'"},
        {"comma before ']'", edit("\"0987654321\"]", "\"0987654321\",]"),
         "line 5, column 41: expected a value"},
        {"comma before '}'", edit("\"192.168.1.1\" }", "\"192.168.1.1\", }"),
         "line 6, column 101: expected a quoted key after ','"},
        {"missing colon", edit("\"prefix\": 24", "\"prefix\" 24"),
         "line 6, column 70: expected ':'"},
        {"single quotes", edit("\"+08:00\"", "'+08:00'"), "line 3, column 15: expected a value"},
        {"comment", edit("{\n", "{\n  // Taipei office\n"),
         "line 2, column 3: expected a quoted key or '}'"},
        {"columns count characters", "{\"phones\": [\"\xE9\x9B\xBB\xE8\xA9\xB1\", x]}",
         "line 1, column 19: expected a value"},
        {"unclosed string", R"({"quorvane": 1, "timeZone": "+08:00)",
         "line 1, column 29: string without its closing '\"'"},
        {"line break in a string", "{\"phones\": [\"0912\n345678\"]}",
         "line 1, column 18: control character or line break inside a string (missing '\"'?)"},
        {"unknown escape", R"({"phones": ["0912\x45678"]})",
         R"(line 1, column 18: invalid escape in a string (use \" \\ \/ \b \f \n \r \t or \uXXXX))"},
        {"short \\u escape", R"({"phones": ["\u12"]})",
         "line 1, column 14: invalid \\u escape (four hex digits must follow)"},
        {"lone high surrogate", R"({"phones": ["\ud800"]})",
         "line 1, column 14: unpaired surrogate in a \\u escape"},
        {"lone low surrogate", R"({"phones": ["\udc00\ud800"]})",
         "line 1, column 14: unpaired surrogate in a \\u escape"},
        {"high surrogate before a letter", R"({"phones": ["\ud800\u0041"]})",
         "line 1, column 14: unpaired surrogate in a \\u escape"},
        {"leading zero", edit("60,", "060,"),
         "line 4, column 23: invalid number: no leading zeros"},
        {"plus sign", edit("60,", "+60,"), "line 4, column 23: expected a value"},
        {"minus alone", edit("60,", "-,"), "line 4, column 24: expected a digit"},
        {"no digit after the point", edit("60,", "60.,"),
         "line 4, column 26: expected a digit after '.'"},
        {"no exponent digits", edit("60,", "6e,"),
         "line 4, column 25: expected a digit in the exponent"},
        {"misspelt word", edit("60,", "nul,"), "line 4, column 23: expected a value"},
        {"32 levels are read",
         edit("{\n", "{\n  \"x\": " + std::string(31, '[') + std::string(31, ']') + ",\n"),
         "x: unknown key"},
        {"33 levels are not",
         edit("{\n", "{\n  \"x\": " + std::string(32, '[') + std::string(32, ']') + ",\n"),
         "line 2, column 39: nested more than 32 levels deep"},
        {"60,000 levels are not", tooDeep, "line 1, column 33: nested more than 32 levels deep"},

        // UTF-8.
        {"overlong '/'", "{\"phones\": [\"\xC0\xAF\"]}",
         "line 1, column 14: not valid UTF-8 (save the file as UTF-8)"},
        {"overlong three bytes", "{\"phones\": [\"\xE0\x80\xAF\"]}",
         "line 1, column 14: not valid UTF-8 (save the file as UTF-8)"},
        {"encoded surrogate", "{\"phones\": [\"\xED\xA0\x80\"]}",
         "line 1, column 14: not valid UTF-8 (save the file as UTF-8)"},
        {"beyond U+10FFFF", "{\"phones\": [\"\xF4\x90\x80\x80\"]}",
         "line 1, column 14: not valid UTF-8 (save the file as UTF-8)"},
        {"sequence cut by the end", kExample + "\xE4\xB8",
         "line 8, column 1: not valid UTF-8 (save the file as UTF-8)"},
        {"Latin-1 key", "{\n  \"caf\xE9\": 1\n}",
         "line 2, column 7: not valid UTF-8 (save the file as UTF-8)"},
        {"second byte order mark", "\xEF\xBB\xBF\xEF\xBB\xBF{}",
         "line 1, column 1: expected a value"},

        // The version, which is read before everything else.
        {"no version", edit("  \"quorvane\": 1,\n", ""),
         "quorvane: missing (is this a Quorvane settings file?)"},
        {"another program's file", R"({"name": "x"})",
         "quorvane: missing (is this a Quorvane settings file?)"},
        {"version 2", edit("\"quorvane\": 1", "\"quorvane\": 2"),
         "quorvane: version 2 is not supported; this program reads version 1"},
        {"version 2 with a new key", edit("\"quorvane\": 1,", "\"quorvane\": 2, \"colour\": 3,"),
         "quorvane: version 2 is not supported; this program reads version 1"},
        {"version 1.0", edit("\"quorvane\": 1", "\"quorvane\": 1.0"),
         "quorvane: version 1.0 is not supported; this program reads version 1"},
        {"version as text", edit("\"quorvane\": 1", "\"quorvane\": \"1\""),
         "quorvane: must be the number 1, not a string"},

        // Keys.
        {"unknown key", edit("\"quorvane\": 1,", "\"quorvane\": 1, \"colour\": \"red\","),
         "colour: unknown key"},
        {"key in another case", edit("\"timeZone\"", "\"TimeZone\""), "TimeZone: unknown key"},
        {"key with a space", edit("\"quorvane\": 1,", "\"quorvane\": 1, \"screen off\": 1,"),
         "\"screen off\": unknown key"},
        {"key with a control character",
         edit("\"quorvane\": 1,", "\"quorvane\": 1, \"a\\u0001\": 1,"),
         "\"a\\u0001\": unknown key"},
        {"no time zone", edit("  \"timeZone\": \"+08:00\",\n", ""), "timeZone: missing"},
        {"no screen-off time", edit("  \"screenOffSeconds\": 60,\n", ""),
         "screenOffSeconds: missing"},
        {"no phones", edit("  \"phones\": [\"0912345678\", \"0987654321\"],\n", ""),
         "phones: missing"},
        {"network missing",
         edit(R"(,
  "network": { "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1" })",
              ""),
         "network: missing"},
        {"repeated key",
         edit("  \"screenOffSeconds\": 60,\n",
              "  \"screenOffSeconds\": 60,\n  \"screenOffSeconds\": 60,\n"),
         "screenOffSeconds: appears more than once"},
        {"repeated version", edit("\"quorvane\": 1,", "\"quorvane\": 1, \"quorvane\": 1,"),
         "quorvane: appears more than once"},

        // Time zone.
        {"hour of one digit", edit("\"+08:00\"", "\"+8:00\""),
         "timeZone: \"+8:00\" must be written +HH:MM or -HH:MM, such as \"+08:00\""},
        {"window label", edit("\"+08:00\"", "\"GMT+8\""),
         "timeZone: \"GMT+8\" must be written +HH:MM or -HH:MM, such as \"+08:00\""},
        {"offset not offered", edit("\"+08:00\"", "\"+05:15\""),
         std::string("timeZone: \"+05:15\" is not one of the offsets the window offers ") +
             kZoneList},
        {"beyond +14:00", edit("\"+08:00\"", "\"+14:30\""),
         std::string("timeZone: \"+14:30\" is not one of the offsets the window offers ") +
             kZoneList},
        {"time zone as a number", edit("\"+08:00\"", "480"),
         "timeZone: must be a string such as \"+08:00\", not a number"},

        // Screen-off time: whole numbers 0..255 as they stand.
        {"300", edit("60,", "300,"), "screenOffSeconds: 300 is out of range 0..255"},
        {"256", edit("60,", "256,"), "screenOffSeconds: 256 is out of range 0..255"},
        {"-1", edit("60,", "-1,"), "screenOffSeconds: -1 is out of range 0..255"},
        {"2^32 + 60", edit("60,", "4294967356,"),
         "screenOffSeconds: 4294967356 is out of range 0..255"},
        {"huge", edit("60,", "99999999999999999999999999,"),
         "screenOffSeconds: 99999999999999999999999999 is out of range 0..255"},
        {"very long", edit("60,", std::string(100, '9') + ","),
         "screenOffSeconds: " + std::string(40, '9') + "... is out of range 0..255"},
        {"fraction", edit("60,", "60.5,"),
         "screenOffSeconds: 60.5 must be a whole number written with digits only (no fraction or "
         "exponent)"},
        {"fraction of zero", edit("60,", "60.0,"),
         "screenOffSeconds: 60.0 must be a whole number written with digits only (no fraction or "
         "exponent)"},
        {"exponent", edit("60,", "1e2,"),
         "screenOffSeconds: 1e2 must be a whole number written with digits only (no fraction or "
         "exponent)"},
        {"exponent with sign", edit("60,", "6E+1,"),
         "screenOffSeconds: 6E+1 must be a whole number written with digits only (no fraction or "
         "exponent)"},
        {"number as text", edit("60,", "\"60\","),
         "screenOffSeconds: must be a whole number, not a string"},
        {"null", edit("60,", "null,"), "screenOffSeconds: must be a whole number, not null"},
        {"true", edit("60,", "true,"),
         "screenOffSeconds: must be a whole number, not true or false"},

        // Phones.
        {"phones as text", edit("[\"0912345678\", \"0987654321\"]", "\"0912345678\""),
         "phones: must be an array of strings, not a string"},
        {"six phones",
         edit("\"0987654321\"]",
              "\"0987654321\", \"0911111111\", \"0922222222\", \"0933333333\", \"0944444444\"]"),
         "phones: 6 numbers, at most 5 are allowed"},
        {"phone as a number", edit("\"0987654321\"", "987654321"),
         "phones[1]: must be a string, not a number"},
        {"short phone", edit("\"0987654321\"", "\"12345\""),
         "phones[1]: must be exactly 10 printable ASCII characters (pad short numbers with "
         "spaces)"},
        {"long phone", edit("\"0912345678\"", "\"09123456789\""), "phones[0]: must be exactly 10"},
        {"empty phone", edit("\"0987654321\"", "\"\""), "phones[1]: must be exactly 10"},
        {"tab in a phone", edit("\"0912345678\"", R"("0912\t45678")"),
         "phones[0]: must be exactly 10"},
        {"NUL in a phone", edit("\"0912345678\"", R"("091234567\u0000")"),
         "phones[0]: must be exactly 10"},
        {"DEL in a phone", edit("\"0912345678\"", R"("091234567\u007f")"),
         "phones[0]: must be exactly 10"},
        {"ten bytes, not ASCII", edit("\"0912345678\"", "\"09123456\xC3\xA9\""),
         "phones[0]: must be exactly 10"},
        {"ten bytes from a surrogate pair", edit("\"0912345678\"", R"("\ud83d\ude00091234")"),
         "phones[0]: must be exactly 10"},

        // Network.
        {"network as text", withNetwork("\"dhcp\""),
         "network: must be an object such as {\"mode\": \"dhcp\"}, not a string"},
        {"no mode", withNetwork("{}"), "network.mode: missing"},
        {"mode in capitals", withNetwork(R"({"mode": "DHCP"})"),
         "network.mode: \"DHCP\" must be \"static\" or \"dhcp\""},
        {"mode as a number", withNetwork(R"({"mode": 1})"),
         "network.mode: must be the string \"static\" or \"dhcp\", not a number"},
        {"repeated mode", withNetwork(R"({"mode": "dhcp", "mode": "dhcp"})"),
         "network.mode: appears more than once"},
        {"DHCP with an address", withNetwork(R"({"mode": "dhcp", "address": "192.168.1.10"})"),
         "network.address: not allowed with mode \"dhcp\""},
        {"DHCP with an unknown key", withNetwork(R"({"mode": "dhcp", "dns": "8.8.8.8"})"),
         "network.dns: unknown key"},
        {"static with an unknown key", edit("\"prefix\": 24,", "\"prefix\": 24, \"dns\": 1,"),
         "network.dns: unknown key"},
        {"static without address", edit("\"address\": \"192.168.1.10\", ", ""),
         "network.address: missing"},
        {"static without prefix", edit("\"prefix\": 24, ", ""), "network.prefix: missing"},
        {"static without gateway", edit(", \"gateway\": \"192.168.1.1\"", ""),
         "network.gateway: missing"},
        {"prefix 31", edit("\"prefix\": 24", "\"prefix\": 31"),
         "network.prefix: 31 is out of range 8..30"},
        {"prefix 7", edit("\"prefix\": 24", "\"prefix\": 7"),
         "network.prefix: 7 is out of range 8..30"},
        {"prefix as text", edit("\"prefix\": 24", "\"prefix\": \"24\""),
         "network.prefix: must be a whole number, not a string"},
        {"prefix 24.0", edit("\"prefix\": 24", "\"prefix\": 24.0"),
         "network.prefix: 24.0 must be a whole number"},
        {"address as a number", withAddress("3232235786"),
         "network.address: must be a string such as \"192.168.1.10\", not a number"},
        {"address with a leading zero", withAddress("\"192.168.01.10\""),
         "network.address: \"192.168.01.10\"" + addressError},
        {"three octets", withAddress("\"192.168.1\""),
         "network.address: \"192.168.1\"" + addressError},
        {"five octets", withAddress("\"192.168.1.10.5\""),
         "network.address: \"192.168.1.10.5\"" + addressError},
        {"octet 256", withAddress("\"192.168.1.256\""),
         "network.address: \"192.168.1.256\"" + addressError},
        {"octet of four digits", withAddress("\"192.168.1.1000\""),
         "network.address: \"192.168.1.1000\"" + addressError},
        {"negative octet", withAddress("\"192.168.1.-1\""),
         "network.address: \"192.168.1.-1\"" + addressError},
        {"space before", withAddress("\" 192.168.1.10\""),
         "network.address: \" 192.168.1.10\"" + addressError},
        {"space after", withAddress("\"192.168.1.10 \""),
         "network.address: \"192.168.1.10 \"" + addressError},
        {"empty octet", withAddress("\"192..1.10\""),
         "network.address: \"192..1.10\"" + addressError},
        {"hex octet", withAddress("\"0x1.2.3.4\""),
         "network.address: \"0x1.2.3.4\"" + addressError},
        {"empty address", withAddress("\"\""), "network.address: \"\"" + addressError},
        {"bad gateway", edit("\"192.168.1.1\"", "\"192.168.1.x\""),
         "network.gateway: \"192.168.1.x\"" + addressError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileResult r = parseProfile(c.file);
        EXPECT_FALSE(r.profile);
        EXPECT_EQ(r.error.substr(0, c.message.size()), c.message);
    }
}

// A device is given a host address of its subnet, and a router inside that subnet (or none).
TEST(Profile, RefusesAddressesNoDeviceCanHave)
{
    const std::string notUsable =
        " is not an address a device can have (0.x.x.x, 127.x.x.x and 224.0.0.0 and above are not)";
    const struct {
        const char *address, *gateway;
        int prefix;
        std::string message; // empty: taken
    } cases[] = {
        {"192.168.1.10", "192.168.1.1", 24, ""},
        {"192.168.1.10", "0.0.0.0", 24, ""},
        {"10.255.255.254", "10.0.0.1", 8, ""},
        {"192.168.1.1", "192.168.1.1", 24, "network.address: 192.168.1.1 is the gateway's address"},
        {"192.168.1.0", "192.168.1.1", 24,
         "network.address: 192.168.1.0 is the network address of 192.168.1.0/24, not a host "
         "address"},
        {"192.168.1.255", "192.168.1.1", 24,
         "network.address: 192.168.1.255 is the broadcast address of 192.168.1.0/24, not a host "
         "address"},
        {"10.0.0.3", "10.0.0.1", 30,
         "network.address: 10.0.0.3 is the broadcast address of 10.0.0.0/30, not a host address"},
        {"0.0.0.0", "192.168.1.1", 24, "network.address: 0.0.0.0" + notUsable},
        {"255.255.255.255", "192.168.1.1", 24, "network.address: 255.255.255.255" + notUsable},
        {"224.0.0.1", "192.168.1.1", 24, "network.address: 224.0.0.1" + notUsable},
        {"240.0.0.1", "0.0.0.0", 24, "network.address: 240.0.0.1" + notUsable},
        {"127.0.0.1", "192.168.1.1", 24, "network.address: 127.0.0.1" + notUsable},
        {"0.1.2.3", "0.0.0.0", 8, "network.address: 0.1.2.3" + notUsable},
        {"192.168.1.10", "10.0.0.1", 24,
         "network.gateway: 10.0.0.1 is not in the device's subnet 192.168.1.0/24"},
        {"192.168.1.10", "192.168.1.255", 24,
         "network.gateway: 192.168.1.255 is the broadcast address of 192.168.1.0/24, not a host "
         "address"},
        {"192.168.1.10", "192.168.1.0", 24,
         "network.gateway: 192.168.1.0 is the network address of 192.168.1.0/24, not a host "
         "address"},
        {"192.168.1.10", "127.0.0.1", 24, "network.gateway: 127.0.0.1" + notUsable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + c.gateway);
        const std::string file =
            edit(R"("address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1")",
                 std::string(R"("address": ")") + c.address + R"(", "prefix": )" +
                     std::to_string(c.prefix) + R"(, "gateway": ")" + c.gateway + '"');
        const ProfileResult r = parseProfile(file);
        EXPECT_EQ(r.error, c.message);
        // What the reader takes, the writer takes.
        if (r.profile) {
            EXPECT_EQ(checkProfile(*r.profile), "");
        }
    }
}

TEST(Profile, WritesTheFormatsLayout)
{
    EXPECT_EQ(writeProfile(exampleProfile()), kExample);
    EXPECT_EQ(writeProfile(dhcpProfile(-210, 0, {})), R"({
  "quorvane": 1,
  "timeZone": "-03:30",
  "screenOffSeconds": 0,
  "phones": [],
  "network": { "mode": "dhcp" }
}
)");
}

TEST(Profile, WrittenProfilesReadBackUnchanged)
{
    Profile quoted = exampleProfile();
    quoted.phones = {R"(09"12\3456)", "12345     ", "+886 2 123", "(02)12-345", "~`!@#$%^&*"};
    quoted.address = {10, 255, 255, 254};
    quoted.prefix = 8;
    quoted.gateway = {0, 0, 0, 0}; // none
    std::vector<Profile> profiles = {exampleProfile(), dhcpProfile(-210, 0, {}),
                                     dhcpProfile(840, 255, {"0123456789"}), quoted};
    for (int minutes : timeZoneOffsets())
        profiles.push_back(dhcpProfile(minutes, 60, {}));
    for (const Profile& p : profiles) {
        EXPECT_EQ(checkProfile(p), "");
        const ProfileResult r = parseProfile(writeProfile(p));
        ASSERT_TRUE(r.profile) << r.error << "\n" << writeProfile(p);
        EXPECT_EQ(*r.profile, p);
    }
}

TEST(Profile, CheckNamesWhatReadingAWrittenProfileWouldRefuse)
{
    struct Case {
        const char* name;
        void (*change)(Profile&);
        const char* message;
    };
    const Case cases[] = {
        {"time zone not offered", [](Profile& p) { p.timeZoneMinutes = 481; },
         "timeZone: \"+08:01\" is not one of the offsets"},
        {"time zone before -12:00", [](Profile& p) { p.timeZoneMinutes = -1000; },
         "timeZone: \"-16:40\" is not one of the offsets"},
        {"screen-off 300", [](Profile& p) { p.screenOffSeconds = 300; },
         "screenOffSeconds: 300 is out of range 0..255"},
        {"screen-off -1", [](Profile& p) { p.screenOffSeconds = -1; },
         "screenOffSeconds: -1 is out of range 0..255"},
        {"six phones", [](Profile& p) { p.phones.resize(6, "0123456789"); },
         "phones: 6 numbers, at most 5 are allowed"},
        {"short phone", [](Profile& p) { p.phones[1] = "12345"; }, "phones[1]: must be exactly 10"},
        {"phone in another script",
         [](Profile& p) {
             p.phones[0] = "\xE9\x9B\xBB"
                           "0123456";
         },
         "phones[0]: must be exactly 10"},
        {"phone with a raw byte",
         [](Profile& p) {
             p.phones[0] = "\xFF"
                           "123456789";
         },
         "phones[0]: must be exactly 10"},
        {"phone with a line break", [](Profile& p) { p.phones[0] = "01234\n6789"; },
         "phones[0]: must be exactly 10"},
        {"prefix 31", [](Profile& p) { p.prefix = 31; },
         "network.prefix: 31 is out of range 8..30"},
        {"mode 7", [](Profile& p) { p.mode = static_cast<AddressMode>(7); },
         "network.mode: \"7\" must be \"static\" or \"dhcp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p = exampleProfile();
        c.change(p);
        const std::string problem = checkProfile(p);
        EXPECT_EQ(problem.substr(0, std::string(c.message).size()), c.message);
        const ProfileResult r = parseProfile(writeProfile(p));
        EXPECT_FALSE(r.profile);
        EXPECT_EQ(r.error, problem) << writeProfile(p);
    }
}

TEST(Profile, StaticProfileGivesTheKnownPacket)
{
    const ProfileResult r = parseProfile(R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 60,
  "phones": ["0123456789"],
  "network": { "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1" }
}
)");
    ASSERT_TRUE(r.profile) << r.error;
    const ConfigPacket packet = encodeConfigPacket(toConfigRecord(*r.profile));
    EXPECT_EQ(bytesOf(packet), hexBytes("82 00x20 01 80 70 00 00 3C 01 "
                                        "30 31 32 33 34 35 36 37 38 39 00 00x44 "
                                        "00 C0 A8 01 0A 18 C0 A8 01 01 55 85"));
}

TEST(Profile, TimeZonesGoOutInSeconds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"+08:00", "01 80 70 00 00"},
        {"+05:30", "01 58 4D 00 00"},
        {"-03:30", "01 C8 CE FF FF"},
        {"+00:00", "01 00 00 00 00"},
    };
    for (const auto& [zone, bytes] : cases) {
        const ProfileResult r = parseProfile(edit("\"+08:00\"", std::string("\"") + zone + "\""));
        ASSERT_TRUE(r.profile) << r.error;
        const ConfigPacket packet = encodeConfigPacket(toConfigRecord(*r.profile));
        EXPECT_EQ(std::vector<std::uint8_t>(packet.begin() + 21, packet.begin() + 26),
                  hexBytes(bytes))
            << zone;
    }
}

// Opening a profile in the window and pressing Set Config sends what the profile itself gives.
TEST(Profile, WindowAndProfileSendTheSameBytes)
{
    Profile fivePhones = dhcpProfile(
        -570, 255, {"0911111111", "0922222222", "0933333333", "0944444444", "12345     "});
    for (const Profile& p : {exampleProfile(), dhcpProfile(-210, 0, {}), fivePhones}) {
        FormValues form;
        form.timeZoneMinutes = p.timeZoneMinutes;
        form.screenOff = std::to_string(p.screenOffSeconds);
        form.phoneCount = static_cast<int>(p.phones.size());
        form.phones = p.phones;
        form.phones.resize(kPhoneSlots);
        form.addressMode = p.mode;
        // A DHCP window still shows whatever was in the address fields.
        const bool isStatic = p.mode == AddressMode::Static;
        form.address = isStatic ? p.address : Ipv4Octets{10, 9, 8, 7};
        form.prefix = isStatic ? p.prefix : 16;
        form.gateway = isStatic ? p.gateway : Ipv4Octets{10, 9, 0, 1};
        const FormResult window = profileFromForm(form);
        ASSERT_TRUE(window.profile);
        EXPECT_EQ(*window.profile, p) << writeProfile(p);
    }
}
