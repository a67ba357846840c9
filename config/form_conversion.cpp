#include "config/form_conversion.h"

#include "config/ascii.h"

#include <algorithm>
#include <limits>

namespace quorvane {

const char* const kPhoneLengthRefusal = "Phone number length MUST equal to 10.";

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::int32_t readDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // Accumulate the magnitude in 64 bits and stop growing once past the 32-bit range.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

FormResult profileFromForm(const FormValues& form)
{
    Profile p;
    p.timeZoneMinutes = form.timeZoneMinutes;
    p.screenOffSeconds = std::clamp(readDecimal(form.screenOff), 0, 255);

    // The window offers 0..5; anything else is a caller's fault and is kept inside the slots.
    const int count = std::clamp(form.phoneCount, 0, static_cast<int>(kPhoneSlots));
    for (int row = 0; row < count; ++row) {
        const std::size_t index = static_cast<std::size_t>(row);
        const std::string phone = index < form.phones.size() ? form.phones[index] : std::string();
        PhoneCheck check = checkPhoneNumber(phone);
        if (check.problem != PhoneProblem::None)
            return FormResult{std::nullopt, row, std::move(check), {}};
        p.phones.push_back(phone);
    }

    // Only a static mode keeps an address; the window offers no third mode.
    if (form.addressMode == AddressMode::Static) {
        p.mode = AddressMode::Static;
        p.address = form.address;
        p.prefix = form.prefix;
        p.gateway = form.gateway;
        const StaticAddressProblem problem = checkStaticAddress(p.address, p.prefix, p.gateway);
        if (problem != StaticAddressProblem::None)
            return FormResult{std::nullopt, -1, {}, problem};
    } else {
        p.mode = AddressMode::Dhcp;
    }
    return FormResult{std::move(p), -1, {}, {}};
}

} // namespace quorvane
