#include "config/profile.h"

#include "config/ascii.h"
#include "config/ipv4.h"
#include "config/json_reader.h"
#include "config/phone_number.h"
#include "config/quoted_text.h"
#include "config/static_address.h"
#include "config/utf8.h"
#include "config/value_forms.h"

#include <algorithm>
#include <set>

namespace quorvane {
namespace {

const char* const kVersionKey = "quorvane";
// Serves as both the list of permitted keys and the list of required ones, so a key added here
// becomes mandatory in every settings file. The order decides which missing key is reported first.
const std::string_view kTopKeys[] = {kVersionKey, "timeZone", "screenOffSeconds", "phones",
                                     "network"};
// The full set for static mode, each one required; DHCP mode permits the first alone.
const std::string_view kStaticKeys[] = {"mode", "address", "prefix", "gateway"};

using Kind = JsonValue::Kind;

// A number as written in the file, cut when long.
std::string shortened(const std::string& number)
{
    return number.size() > kShownBytes ? number.substr(0, kShownBytes) + "..." : number;
}

// A key as the start of a message: plain when it is a simple word, quoted otherwise.
std::string keyName(const std::string& key)
{
    const bool plain = !key.empty() && key.size() <= kShownBytes &&
                       std::all_of(key.begin(), key.end(), [](char c) {
                           return isPrintableAscii(c) && c != ' ' && c != '"' && c != '\\';
                       });
    return plain ? key : quotedForMessage(key);
}

std::string typeError(const std::string& name, const char* wanted, const JsonValue& value)
{
    return name + ": must be " + wanted + ", not " + jsonKindName(value.kind);
}

std::string rangeError(const std::string& name, const std::string& value, int min, int max)
{
    return name + ": " + value + " is out of range " + std::to_string(min) + ".." +
           std::to_string(max);
}

std::string phoneError(std::size_t index)
{
    return "phones[" + std::to_string(index) + "]: must be exactly " +
           std::to_string(kPhoneLength) +
           " printable ASCII characters (pad short numbers with spaces)";
}

std::string tooManyPhonesError(std::size_t count)
{
    return "phones: " + std::to_string(count) + " numbers, at most " + std::to_string(kPhoneSlots) +
           " are allowed";
}

std::string modeError(const std::string& found)
{
    return "network.mode: " + found + " must be \"static\" or \"dhcp\"";
}

std::string modeNumber(AddressMode mode)
{
    return std::to_string(static_cast<int>(mode));
}

std::string timeZoneError(const std::string& text)
{
    std::string odd;
    for (int minutes : timeZoneOffsets()) {
        if (minutes % 60 != 0)
            odd += ", " + timeZoneProfileText(minutes);
    }
    return "timeZone: " + quotedForMessage(text) +
           " is not one of the offsets the window offers (whole hours from " +
           timeZoneProfileText(timeZoneOffsets().front()) + " to " +
           timeZoneProfileText(timeZoneOffsets().back()) + ", or " + odd.substr(2) + ")";
}

bool isProfilePhone(const std::string& phone)
{
    return checkPhoneNumber(phone).problem == PhoneProblem::None;
}

// A JSON string literal; every byte outside printable ASCII is escaped.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (isPrintableAscii(c))
            out += c;
        else
            out += hexEscape(static_cast<unsigned char>(c));
    }
    return out + "\"";
}

const JsonValue* findMember(const JsonValue& object, std::string_view key)
{
    for (const JsonMember& member : object.members) {
        if (member.key == key)
            return &member.value;
    }
    return nullptr;
}

const std::string* repeatedKey(const JsonValue& object)
{
    std::set<std::string_view> seen;
    for (const JsonMember& member : object.members) {
        if (!seen.insert(member.key).second)
            return &member.key;
    }
    return nullptr;
}

template <std::size_t N> bool isOneOf(const std::string_view (&keys)[N], std::string_view key)
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// A whole number in min..max. JSON numbers have no sign '+' or spaces, so only a fraction or an
// exponent makes one that is not whole.
std::string readInteger(const JsonValue& value, const std::string& name, int min, int max, int& out)
{
    if (value.kind != Kind::Number)
        return typeError(name, "a whole number", value);
    switch (readWholeNumber(value.text, min, max, out)) {
    case WholeNumberProblem::None:
        return {};
    case WholeNumberProblem::NotWhole:
        return name + ": " + shortened(value.text) +
               " must be a whole number written with digits only (no fraction or exponent)";
    case WholeNumberProblem::OutOfRange:
        break;
    }
    return rangeError(name, shortened(value.text), min, max);
}

std::string readAddress(const JsonValue& value, const std::string& name, Ipv4Octets& out)
{
    if (value.kind != Kind::String)
        return typeError(name, "a string such as \"192.168.1.10\"", value);
    const std::optional<Ipv4Octets> octets = parseDottedQuad(value.text);
    if (!octets)
        return name + ": " + quotedForMessage(value.text) +
               " must be four numbers 0..255 joined by dots, without leading zeros";
    out = *octets;
    return {};
}

std::string readTimeZone(const JsonValue& value, Profile& p)
{
    if (value.kind != Kind::String)
        return typeError("timeZone", "a string such as \"+08:00\"", value);
    if (!hasOffsetShape(value.text))
        return "timeZone: " + quotedForMessage(value.text) +
               " must be written +HH:MM or -HH:MM, such as \"+08:00\"";
    const std::optional<int> minutes = parseTimeZoneProfileText(value.text);
    if (!minutes)
        return timeZoneError(value.text);
    p.timeZoneMinutes = *minutes;
    return {};
}

std::string readPhones(const JsonValue& value, Profile& p)
{
    if (value.kind != Kind::Array)
        return typeError("phones", "an array of strings", value);
    if (value.items.size() > kPhoneSlots)
        return tooManyPhonesError(value.items.size());
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        const JsonValue& item = value.items[i];
        if (item.kind != Kind::String)
            return typeError("phones[" + std::to_string(i) + "]", "a string", item);
        if (!isProfilePhone(item.text))
            return phoneError(i);
        p.phones.push_back(item.text);
    }
    return {};
}

std::string readNetwork(const JsonValue& network, Profile& p)
{
    if (network.kind != Kind::Object)
        return typeError("network", "an object such as {\"mode\": \"dhcp\"}", network);
    if (const std::string* key = repeatedKey(network))
        return "network." + keyName(*key) + ": appears more than once";
    const JsonValue* mode = findMember(network, "mode");
    if (mode == nullptr)
        return "network.mode: missing";
    if (mode->kind != Kind::String)
        return typeError("network.mode", "the string \"static\" or \"dhcp\"", *mode);
    const std::optional<AddressMode> modeValue = parseAddressModeName(mode->text);
    if (!modeValue)
        return modeError(quotedForMessage(mode->text));

    const bool dhcp = *modeValue == AddressMode::Dhcp;
    for (const JsonMember& member : network.members) {
        if (!isOneOf(kStaticKeys, member.key))
            return "network." + keyName(member.key) + ": unknown key";
        if (dhcp && member.key != "mode")
            return "network." + member.key + ": not allowed with mode \"dhcp\"";
    }
    if (dhcp) {
        p.mode = AddressMode::Dhcp;
        return {};
    }
    for (std::string_view key : kStaticKeys) {
        if (findMember(network, key) == nullptr)
            return "network." + std::string(key) + ": missing";
    }
    p.mode = AddressMode::Static;
    std::string error = readAddress(*findMember(network, "address"), "network.address", p.address);
    if (error.empty())
        error = readInteger(*findMember(network, "prefix"), "network.prefix", kPrefixMin,
                            kPrefixMax, p.prefix);
    if (error.empty())
        error = readAddress(*findMember(network, "gateway"), "network.gateway", p.gateway);
    if (error.empty())
        error = staticAddressError(checkStaticAddress(p.address, p.prefix, p.gateway), p.address,
                                   p.prefix, p.gateway);
    return error;
}

std::string readProfile(const JsonValue& root, Profile& p)
{
    if (const std::string* key = repeatedKey(root))
        return keyName(*key) + ": appears more than once";

    // The version comes first, so a newer file is named as such rather than by its new keys.
    const JsonValue* version = findMember(root, kVersionKey);
    if (version == nullptr)
        return "quorvane: missing (is this a Quorvane settings file?)";
    if (version->kind != Kind::Number)
        return typeError(kVersionKey, "the number 1", *version);
    if (version->text != std::to_string(kProfileVersion))
        return "quorvane: version " + shortened(version->text) +
               " is not supported; this program reads version " + std::to_string(kProfileVersion);

    for (const JsonMember& member : root.members) {
        if (!isOneOf(kTopKeys, member.key))
            return keyName(member.key) + ": unknown key";
    }
    for (std::string_view key : kTopKeys) {
        if (findMember(root, key) == nullptr)
            return std::string(key) + ": missing";
    }
    std::string error = readTimeZone(*findMember(root, "timeZone"), p);
    if (error.empty())
        error = readInteger(*findMember(root, "screenOffSeconds"), "screenOffSeconds", 0,
                            kScreenOffMax, p.screenOffSeconds);
    if (error.empty())
        error = readPhones(*findMember(root, "phones"), p);
    if (error.empty())
        error = readNetwork(*findMember(root, "network"), p);
    return error;
}

} // namespace

// The address fields count in DHCP mode too, so two DHCP profiles with different leftover
// addresses are unequal.
bool Profile::operator==(const Profile& o) const
{
    return timeZoneMinutes == o.timeZoneMinutes && screenOffSeconds == o.screenOffSeconds &&
           phones == o.phones && mode == o.mode && address == o.address && prefix == o.prefix &&
           gateway == o.gateway;
}

ProfileResult parseProfile(std::string_view fileBytes)
{
    auto refuse = [](std::string why) {
        return ProfileResult{std::nullopt, std::move(why)};
    };
    if (fileBytes.size() > kMaxProfileSize)
        return refuse("the file is " + std::to_string(fileBytes.size()) +
                      " bytes; a settings file may be at most " + std::to_string(kMaxProfileSize) +
                      " bytes (64 KiB)");
    // Some editors start UTF-8 files with a byte order mark; it carries no data.
    removeByteOrderMark(fileBytes);
    if (fileBytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return refuse("the file is empty");

    const JsonReadResult json = readJson(fileBytes);
    if (!json.value)
        return refuse(json.error);
    if (json.value->kind != Kind::Object)
        return refuse(std::string("the file must hold one JSON object {...}, not ") +
                      jsonKindName(json.value->kind));
    Profile p;
    std::string error = readProfile(*json.value, p);
    if (!error.empty())
        return refuse(std::move(error));
    return ProfileResult{std::move(p), {}};
}

std::string checkProfile(const Profile& p)
{
    if (!isOfferedTimeZone(p.timeZoneMinutes))
        return timeZoneError(timeZoneProfileText(p.timeZoneMinutes));
    if (p.screenOffSeconds < 0 || p.screenOffSeconds > kScreenOffMax)
        return rangeError("screenOffSeconds", std::to_string(p.screenOffSeconds), 0, kScreenOffMax);
    if (p.phones.size() > kPhoneSlots)
        return tooManyPhonesError(p.phones.size());
    for (std::size_t i = 0; i < p.phones.size(); ++i) {
        if (!isProfilePhone(p.phones[i]))
            return phoneError(i);
    }
    if (p.mode != AddressMode::Static && p.mode != AddressMode::Dhcp)
        return modeError(quotedForMessage(modeNumber(p.mode)));
    if (p.mode == AddressMode::Static && (p.prefix < kPrefixMin || p.prefix > kPrefixMax))
        return rangeError("network.prefix", std::to_string(p.prefix), kPrefixMin, kPrefixMax);
    if (p.mode == AddressMode::Static)
        return staticAddressError(checkStaticAddress(p.address, p.prefix, p.gateway), p.address,
                                  p.prefix, p.gateway);
    return {};
}

std::string writeProfile(const Profile& p)
{
    std::string phones;
    for (const std::string& phone : p.phones)
        phones += (phones.empty() ? "" : ", ") + jsonString(phone);

    std::string network;
    if (p.mode == AddressMode::Static)
        network = "{ \"mode\": \"static\", \"address\": " + jsonString(dottedQuad(p.address)) +
                  ", \"prefix\": " + std::to_string(p.prefix) +
                  ", \"gateway\": " + jsonString(dottedQuad(p.gateway)) + " }";
    else if (p.mode == AddressMode::Dhcp)
        network = "{ \"mode\": \"dhcp\" }";
    else // not a mode a profile can hold; its number is written, and reading refuses it
        network = "{ \"mode\": " + jsonString(modeNumber(p.mode)) + " }";

    std::string out = "{\n";
    out += "  \"" + std::string(kVersionKey) + "\": " + std::to_string(kProfileVersion) + ",\n";
    out += "  \"timeZone\": " + jsonString(timeZoneProfileText(p.timeZoneMinutes)) + ",\n";
    out += "  \"screenOffSeconds\": " + std::to_string(p.screenOffSeconds) + ",\n";
    out += "  \"phones\": [" + phones + "],\n";
    out += "  \"network\": " + network + "\n";
    return out + "}\n";
}

ConfigRecord toConfigRecord(const Profile& p)
{
    ConfigRecord r;
    r.timeZoneOffset = timeZoneOffsetSeconds(p.timeZoneMinutes);
    r.screenOff = static_cast<std::uint8_t>(std::clamp(p.screenOffSeconds, 0, kScreenOffMax));
    const std::size_t count = std::min(p.phones.size(), kPhoneSlots);
    r.phoneCount = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i)
        std::copy_n(p.phones[i].begin(), std::min(p.phones[i].size(), kPhoneLength),
                    r.phones[i].begin());
    r.addressMode = p.mode;
    if (p.mode == AddressMode::Static) {
        r.address = p.address;
        r.prefixLength = static_cast<std::uint8_t>(std::clamp(p.prefix, 0, 255));
        r.gateway = p.gateway;
    }
    return r;
}

} // namespace quorvane
