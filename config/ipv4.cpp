#include "config/ipv4.h"

#include "config/ascii.h"

namespace quorvane {

std::string dottedQuad(const Ipv4Octets& octets)
{
    return std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." +
           std::to_string(octets[2]) + "." + std::to_string(octets[3]);
}

std::optional<Ipv4Octets> parseDottedQuad(std::string_view text)
{
    Ipv4Octets octets{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        int value = 0;
        while (at < text.size() && isAsciiDigit(text[at]) && at - start < 3)
            value = value * 10 + (text[at++] - '0');
        const std::size_t length = at - start;
        if (length == 0 || (length > 1 && text[start] == '0') || value > 255)
            return std::nullopt;
        octets[i] = static_cast<std::uint8_t>(value);
    }
    if (at != text.size())
        return std::nullopt;
    return octets;
}

std::uint32_t toNumber(const Ipv4Octets& octets)
{
    return std::uint32_t{octets[0]} << 24 | std::uint32_t{octets[1]} << 16 |
           std::uint32_t{octets[2]} << 8 | std::uint32_t{octets[3]};
}

Ipv4Octets toOctets(std::uint32_t number)
{
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

std::uint32_t prefixMask(int prefixLength)
{
    // A shift by 32 is undefined, so the empty mask is said outright.
    if (prefixLength <= 0)
        return 0;
    if (prefixLength >= 32)
        return ~std::uint32_t{0};
    return ~std::uint32_t{0} << (32 - prefixLength);
}

} // namespace quorvane
