#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Arrays and objects nest at most this deep; deeper text is refused, never recursed into.
constexpr std::size_t kMaxJsonDepth = 32;

struct JsonMember;

// One value of a JSON document. Objects keep their members in file order, duplicates included, so
// the reader of a document decides what a repeated key means.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // a string's UTF-8 value, or a number exactly as written
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonReadResult {
    std::optional<JsonValue> value;
    std::string error; // "line L, column C: what is wrong"; set exactly when value is empty
};

// Reads one JSON value (RFC 8259) that fills the whole text, surrounded by white space only. The
// text must be strict UTF-8: no overlong forms, surrogates or code points beyond U+10FFFF. Columns
// count characters, from 1.
JsonReadResult readJson(std::string_view text);

// "a string", "an object", ...: the kind of a value as a message names it.
const char* jsonKindName(JsonValue::Kind kind);

} // namespace quorvane
