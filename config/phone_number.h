#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// What can be wrong with a phone number. The device's screen and modem take ASCII, and a settings
// file must hold what the window sends, so a number is exactly 10 printable ASCII characters
// (U+0020..U+007E); short numbers are padded with spaces, which are sent as they stand.
enum class PhoneProblem { None, Character, Length };

struct PhoneCheck {
    PhoneProblem problem = PhoneProblem::None;
    std::string character; // Character: the first one that may not stand in a number, as UTF-8
};

// Checks UTF-8 text as a phone number: a character outside printable ASCII is named first, then
// a length other than 10. Bytes that are not valid UTF-8 are named one by one.
PhoneCheck checkPhoneNumber(std::string_view utf8);

// The first character of UTF-8 text that may not stand in a phone number, or an empty string.
std::string firstNonPhoneCharacter(std::string_view utf8);

} // namespace quorvane
