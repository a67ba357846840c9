#include "config/form_conversion.h"

#include <algorithm>
#include <limits>

namespace quorvane {

const char* const kPhoneLengthRefusal = "Phone number length MUST equal to 10.";

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Octets are the low 8 bits of each part's decimal reading; fewer than four parts leave 0.0.0.0.
Ipv4Octets ReadAddress(std::string_view text)
{
    Ipv4Octets octets{};
    const auto parts = SplitDottedQuad(text);
    if (parts.size() == octets.size()) {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] = static_cast<std::uint8_t>(ReadDecimal(parts[i]));
    }
    return octets;
}

} // namespace

std::int32_t ReadDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // Accumulate the magnitude in 64 bits and stop growing once past the 32-bit range.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::vector<std::string_view> SplitDottedQuad(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < text.size() && parts.size() < 4) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

BuildResult BuildConfigPacket(const FormValues& form)
{
    ConfigRecord record;
    record.timeZoneOffset = TimeZoneOffsetSeconds(form.timeZoneMinutes);
    record.screenOff = static_cast<std::uint8_t>(std::clamp(ReadDecimal(form.screenOff), 0, 255));

    // The window offers 0..5; anything else is a caller's fault and is kept inside the slots.
    const int count = std::clamp(form.phoneCount, 0, static_cast<int>(kPhoneSlots));
    record.phoneCount = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        const std::size_t row = static_cast<std::size_t>(i);
        const std::string& phone = row < form.phones.size() ? form.phones[row] : std::string();
        if (phone.size() != kPhoneLength)
            return BuildResult{std::nullopt, kPhoneLengthRefusal};
        std::copy(phone.begin(), phone.end(), record.phones[row].begin());
    }

    // Any byte goes out as given; only a static mode sends an address.
    record.addressMode = form.addressMode;
    if (form.addressMode == AddressMode::Static) {
        record.address = ReadAddress(form.address);
        record.prefixLength = static_cast<std::uint8_t>(ReadDecimal(form.prefix));
        record.gateway = ReadAddress(form.gateway);
    }
    return BuildResult{EncodeConfigPacket(record), {}, record};
}

} // namespace quorvane
