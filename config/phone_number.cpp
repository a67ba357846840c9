#include "config/phone_number.h"

#include "config/ascii.h"
#include "config/config_packet.h"

namespace quorvane {
namespace {

// The length of the UTF-8 sequence that starts at text[at]: its lead byte's count when the
// continuation bytes are there, else 1 (a stray byte is a character of its own).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

} // namespace

std::string firstNonPhoneCharacter(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (!isPrintableAscii(utf8[at]))
            return std::string(utf8.substr(at, sequenceLength(utf8, at)));
    }
    return {};
}

PhoneCheck checkPhoneNumber(std::string_view utf8)
{
    std::string character = firstNonPhoneCharacter(utf8);
    if (!character.empty())
        return {PhoneProblem::Character, std::move(character)};
    // Printable ASCII throughout: bytes and characters are one.
    if (utf8.size() != kPhoneLength)
        return {PhoneProblem::Length, {}};
    return {};
}

} // namespace quorvane
