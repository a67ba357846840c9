#pragma once

namespace quorvane {

// Character classes of the ASCII range only; unlike <cctype> they ignore the locale and take any
// char, negative ones too.
constexpr bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isPrintableAscii(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

} // namespace quorvane
