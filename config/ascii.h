#pragma once

namespace quorvane {

// Character classes of the ASCII range only; unlike <cctype> they ignore the locale and take any
// char, negative ones too.
constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsPrintableAscii(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

} // namespace quorvane
