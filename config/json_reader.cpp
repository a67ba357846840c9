#include "config/json_reader.h"

#include "config/ascii.h"
#include "config/utf8.h"

namespace quorvane {
namespace {

void appendUtf8(std::string& out, unsigned codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

int hexValue(char c)
{
    if (isAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A recursive-descent reader; depth is the number of arrays and objects open around a value.
class JsonReader {
public:
    // Keeps only a view, so the text must outlive the reader. The resulting tree owns copies of
    // its strings.
    explicit JsonReader(std::string_view text) : m_text(text) {}

    JsonReadResult read();

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    // The '\0' at the end matches no token, so callers can compare without a bounds check. A real
    // NUL byte in the text looks the same, so atEnd() must decide where the difference matters.
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }
    void skipSpace();
    bool fail(std::size_t at, const std::string& what);
    bool expected(const std::string& what);
    bool readValue(JsonValue& out, std::size_t depth);
    bool readObject(JsonValue& out, std::size_t depth);
    bool readArray(JsonValue& out, std::size_t depth);
    bool readString(std::string& out);
    bool readEscape(std::string& out);
    bool readHex4(unsigned& out);
    bool readNumber(std::string& out);
    bool readDigits(const char* what);
    bool readWord(std::string_view word);

    std::string_view m_text;
    std::size_t m_at = 0;
    // Empty until the first failure; read() tells success from failure by it.
    std::string m_error;
};

JsonReadResult JsonReader::read()
{
    const std::size_t invalid = firstInvalidUtf8(m_text);
    if (invalid != std::string_view::npos) {
        fail(invalid, "not valid UTF-8 (save the file as UTF-8)");
        return JsonReadResult{std::nullopt, m_error};
    }

    JsonValue value;
    skipSpace();
    if (readValue(value, 0)) {
        skipSpace();
        if (!atEnd()) {
            const char* after = value.kind == JsonValue::Kind::Object  ? "the closing '}'"
                                : value.kind == JsonValue::Kind::Array ? "the closing ']'"
                                                                       : "the value";
            fail(m_at, std::string("unexpected text after ") + after);
        }
    }
    if (!m_error.empty())
        return JsonReadResult{std::nullopt, m_error};
    return JsonReadResult{std::move(value), {}};
}

void JsonReader::skipSpace()
{
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
        ++m_at;
}

// Records the first error with its position (columns count UTF-8 lead bytes) and returns false.
bool JsonReader::fail(std::size_t at, const std::string& what)
{
    if (!m_error.empty())
        return false;
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at && i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    m_error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
}

bool JsonReader::expected(const std::string& what)
{
    return fail(m_at,
                atEnd() ? "unexpected end of the file, expected " + what : "expected " + what);
}

bool JsonReader::readValue(JsonValue& out, std::size_t depth)
{
    switch (peek()) {
    case '{':
    case '[':
        if (depth >= kMaxJsonDepth)
            return fail(m_at, "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
        return peek() == '{' ? readObject(out, depth + 1) : readArray(out, depth + 1);
    case '"':
        out.kind = JsonValue::Kind::String;
        return readString(out.text);
    case 't':
    case 'f':
        out.kind = JsonValue::Kind::Boolean;
        out.boolean = peek() == 't';
        return readWord(out.boolean ? "true" : "false");
    case 'n':
        out.kind = JsonValue::Kind::Null;
        return readWord("null");
    default:
        if (peek() == '-' || isAsciiDigit(peek())) {
            out.kind = JsonValue::Kind::Number;
            return readNumber(out.text);
        }
        return expected("a value");
    }
}

// Entered with the cursor on the brace. The depth passed in already counts this object, so members
// get it unchanged.
bool JsonReader::readObject(JsonValue& out, std::size_t depth)
{
    out.kind = JsonValue::Kind::Object;
    ++m_at; // '{'
    skipSpace();
    if (peek() == '}') {
        ++m_at;
        return true;
    }
    if (peek() != '"')
        return expected("a quoted key or '}'");
    for (;;) {
        JsonMember member;
        if (!readString(member.key))
            return false;
        skipSpace();
        if (peek() != ':')
            return expected("':'");
        ++m_at;
        skipSpace();
        if (!readValue(member.value, depth))
            return false;
        out.members.push_back(std::move(member));
        skipSpace();
        if (peek() == '}') {
            ++m_at;
            return true;
        }
        if (peek() != ',')
            return expected("',' or '}'");
        ++m_at;
        skipSpace();
        // Demanding a key here is what refuses a trailing comma, as in {"a":1,}.
        if (peek() != '"')
            return expected("a quoted key after ','");
    }
}

bool JsonReader::readArray(JsonValue& out, std::size_t depth)
{
    out.kind = JsonValue::Kind::Array;
    ++m_at; // '['
    skipSpace();
    if (peek() == ']') {
        ++m_at;
        return true;
    }
    for (;;) {
        JsonValue item;
        // A trailing comma, as in [1,], fails here because readValue finds ']' where a value must
        // start.
        if (!readValue(item, depth))
            return false;
        out.items.push_back(std::move(item));
        skipSpace();
        if (peek() == ']') {
            ++m_at;
            return true;
        }
        if (peek() != ',')
            return expected("',' or ']'");
        ++m_at;
        skipSpace();
    }
}

// Entered with the cursor on the opening quote. It appends to out without clearing it, so callers
// must pass an empty string.
bool JsonReader::readString(std::string& out)
{
    const std::size_t start = m_at;
    ++m_at; // '"'
    for (;;) {
        // Reported at the opening quote, since the end of the text would not show which string was
        // left open.
        if (atEnd())
            return fail(start, "string without its closing '\"'");
        const char c = peek();
        if (c == '"') {
            ++m_at;
            return true;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed and pass for
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return fail(m_at, "control character or line break inside a string (missing '\"'?)");
        if (c == '\\') {
            if (!readEscape(out))
                return false;
            continue;
        }
        out += c;
        ++m_at;
    }
}

bool JsonReader::readEscape(std::string& out)
{
    const std::size_t start = m_at;
    ++m_at; // '\'
    const char c = peek();
    const char* simple = "\"\\/bfnrt";
    const char* meaning = "\"\\/\b\f\n\r\t";
    for (std::size_t i = 0; simple[i] != '\0'; ++i) {
        if (c == simple[i]) {
            out += meaning[i];
            ++m_at;
            return true;
        }
    }
    if (c != 'u')
        return fail(start, "invalid escape in a string (use \\\" \\\\ \\/ \\b \\f \\n \\r \\t or "
                           "\\uXXXX)");
    ++m_at;
    unsigned unit = 0;
    if (!readHex4(unit))
        return fail(start, "invalid \\u escape (four hex digits must follow)");
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return fail(start, "unpaired surrogate in a \\u escape");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        unsigned low = 0;
        if (m_text.substr(m_at, 2) != "\\u")
            return fail(start, "unpaired surrogate in a \\u escape");
        m_at += 2;
        if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF)
            return fail(start, "unpaired surrogate in a \\u escape");
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, unit);
    return true;
}

bool JsonReader::readHex4(unsigned& out)
{
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(peek());
        if (digit < 0)
            return false;
        out = out * 16 + static_cast<unsigned>(digit);
        ++m_at;
    }
    return true;
}

bool JsonReader::readNumber(std::string& out)
{
    const std::size_t start = m_at;
    if (peek() == '-')
        ++m_at;
    if (peek() == '0') {
        ++m_at;
        if (isAsciiDigit(peek()))
            return fail(start, "invalid number: no leading zeros");
    } else if (!readDigits("a digit")) {
        return false;
    }
    if (peek() == '.') {
        ++m_at;
        if (!readDigits("a digit after '.'"))
            return false;
    }
    if (peek() == 'e' || peek() == 'E') {
        ++m_at;
        if (peek() == '+' || peek() == '-')
            ++m_at;
        if (!readDigits("a digit in the exponent"))
            return false;
    }
    out.assign(m_text.substr(start, m_at - start));
    return true;
}

bool JsonReader::readDigits(const char* what)
{
    if (!isAsciiDigit(peek()))
        return expected(what);
    while (isAsciiDigit(peek()))
        ++m_at;
    return true;
}

// Does not look past the word: "truex" passes here, and the caller refuses the x where a comma, a
// bracket or the end must come.
bool JsonReader::readWord(std::string_view word)
{
    if (m_text.substr(m_at, word.size()) != word)
        return expected("a value");
    m_at += word.size();
    return true;
}

} // namespace

JsonReadResult readJson(std::string_view text)
{
    return JsonReader(text).read();
}

const char* jsonKindName(JsonValue::Kind kind)
{
    switch (kind) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Boolean:
        return "true or false";
    case JsonValue::Kind::Number:
        return "a number";
    case JsonValue::Kind::String:
        return "a string";
    case JsonValue::Kind::Array:
        return "an array";
    case JsonValue::Kind::Object:
        return "an object";
    }
    return "a value";
}

} // namespace quorvane
