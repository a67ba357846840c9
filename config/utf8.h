#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// Length of the UTF-8 sequence at text[at], or 0 when the bytes there are not strict UTF-8: no
// overlong forms, surrogates or code points beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Where the first byte that is not strict UTF-8 stands, or std::string_view::npos.
std::size_t FirstInvalidUtf8(std::string_view text);

} // namespace quorvane
