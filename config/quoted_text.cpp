#include "config/quoted_text.h"

#include "config/ascii.h"

namespace quorvane {
namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string hexEscape(unsigned char c)
{
    const char* hex = "0123456789abcdef";
    return std::string("\\u00") + hex[c >> 4] + hex[c & 0xF];
}

std::string quotedForMessage(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i >= kShownBytes && !isContinuationByte(c)) {
            out += "...";
            break;
        }
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            out += hexEscape(static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out + "\"";
}

} // namespace quorvane
