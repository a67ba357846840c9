#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// The bytes a UTF-8 text may begin with, so that editors and spreadsheets read it as UTF-8; they
// carry no data.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Removes a UTF-8 byte order mark from the start of text; true when there was one.
bool removeByteOrderMark(std::string_view& text);

// Length of the UTF-8 sequence at text[at], or 0 when the bytes there are not strict UTF-8: no
// overlong forms, surrogates or code points beyond U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// Where the first byte that is not strict UTF-8 stands, or std::string_view::npos.
std::size_t firstInvalidUtf8(std::string_view text);

// Whether bytes look like UTF-16 text (Excel's "Unicode Text", Notepad's "Unicode"): a UTF-16
// byte order mark, or a zero byte among the first ones, which no CSV or UTF-8 text holds.
bool looksLikeUtf16(std::string_view bytes);

} // namespace quorvane
