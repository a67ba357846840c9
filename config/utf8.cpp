#include "config/utf8.h"

namespace quorvane {

bool removeByteOrderMark(std::string_view& text)
{
    if (text.substr(0, kUtf8ByteOrderMark.size()) != kUtf8ByteOrderMark)
        return false;
    text.remove_prefix(kUtf8ByteOrderMark.size());
    return true;
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) -> unsigned {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0x100;
    };
    const auto tail = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return tail(1) ? 2 : 0;
    if (lead == 0xE0) // no overlong three-byte forms
        return tail(1, 0xA0) && tail(2) ? 3 : 0;
    if (lead == 0xED) // no surrogates
        return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
    if (lead >= 0xE1 && lead <= 0xEF)
        return tail(1) && tail(2) ? 3 : 0;
    if (lead == 0xF0) // no overlong four-byte forms
        return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return tail(1) && tail(2) && tail(3) ? 4 : 0;
    if (lead == 0xF4) // nothing beyond U+10FFFF
        return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

std::size_t firstInvalidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // Plain ASCII runs are the common case; skip them byte by byte.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0)
            return at;
        at += length;
    }
    return std::string_view::npos;
}

bool looksLikeUtf16(std::string_view bytes)
{
    const std::string_view start = bytes.substr(0, 2);
    return start == "\xFF\xFE" || start == "\xFE\xFF" ||
           bytes.substr(0, 64).find('\0') != std::string_view::npos;
}

} // namespace quorvane
