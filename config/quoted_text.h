#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// Text from a file or a command line is cut after this many bytes when a message quotes it.
constexpr std::size_t kShownBytes = 40;

// Text as a message quotes it: in double quotes, quotes and backslashes escaped, control
// characters as \u00XX, long text cut at a character boundary. Valid UTF-8 stays valid UTF-8.
std::string quotedForMessage(std::string_view text);

// A byte as a JSON escape: \u00XX.
std::string hexEscape(unsigned char c);

} // namespace quorvane
