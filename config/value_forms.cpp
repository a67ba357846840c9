/*
 * Turns the text of a setting into a range-checked number or an address mode, and reports
 * unreadable text through the return value without touching the caller's variable.
 */
#include "config/value_forms.h"

#include "config/ascii.h"

#include <algorithm>

namespace quorvane {

WholeNumberProblem readWholeNumber(std::string_view text, int min, int max, int& out)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return WholeNumberProblem::NotWhole;
    // Leading zeros count as digits here, so "0000000255" is OutOfRange although its value is 255.
    // Nine digits at most reach the loop below.
    if (digits.size() >= 10)
        return WholeNumberProblem::OutOfRange;
    long long number = 0;
    for (char c : digits)
        number = number * 10 + (c - '0');
    if (negative)
        number = -number;
    if (number < min || number > max)
        return WholeNumberProblem::OutOfRange;
    out = static_cast<int>(number);
    return WholeNumberProblem::None;
}

std::optional<AddressMode> parseAddressModeName(std::string_view text)
{
    if (text == "static")
        return AddressMode::Static;
    if (text == "dhcp")
        return AddressMode::Dhcp;
    return std::nullopt;
}

} // namespace quorvane
