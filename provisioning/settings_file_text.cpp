/*
 * Turns the settings reader's English error texts into the interface language by recognizing their
 * wording. settingsFileErrorText() hands the text to translatedText(), which takes the first form
 * in wholeForms() that matches and puts the captured parts into that form's translation. Captures
 * that are names of JSON things go through translatedPhrase() first, and the message after a line
 * and column goes through translatedText() again. A text no form matches is returned in English,
 * so a message reworded in the reader needs its pattern here changed with it.
 */
#include "provisioning/settings_file_text.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace quorvane {

namespace {

// The context must be the one in the QT_TRANSLATE_NOOP marks: Qt finds a translation by context
// and source text together, and gives the source text back when it finds none.
QString translateSettingsText(const char* text)
{
    return QCoreApplication::translate("SettingsFileText", text);
}

// A text of the reader's and its translation, whose %1, %2, ... take the pattern's captures.
struct ErrorForm {
    // In kPhrases this is plain text compared as a whole, so brackets and dots in it need no
    // escaping, unlike the patterns in WholeForm.
    const char* pattern;
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools. The lookup happens when
    // an error is shown, so it follows the language set at that time.
    const char* text;
};

// The names the reader gives what it wanted or found ("a string", "the closing '}'").
const ErrorForm kPhrases[] = {
    {"null", QT_TRANSLATE_NOOP("SettingsFileText", "null")},
    {"true or false", QT_TRANSLATE_NOOP("SettingsFileText", "true or false")},
    {"a number", QT_TRANSLATE_NOOP("SettingsFileText", "a number")},
    {"a string", QT_TRANSLATE_NOOP("SettingsFileText", "a string")},
    {"an array", QT_TRANSLATE_NOOP("SettingsFileText", "an array")},
    {"an object", QT_TRANSLATE_NOOP("SettingsFileText", "an object")},
    {"a value", QT_TRANSLATE_NOOP("SettingsFileText", "a value")},
    {"a whole number", QT_TRANSLATE_NOOP("SettingsFileText", "a whole number")},
    {"an array of strings", QT_TRANSLATE_NOOP("SettingsFileText", "an array of strings")},
    {"the number 1", QT_TRANSLATE_NOOP("SettingsFileText", "the number 1")},
    {"a string such as \"192.168.1.10\"",
     QT_TRANSLATE_NOOP("SettingsFileText", "a string such as \"192.168.1.10\"")},
    {"a string such as \"+08:00\"",
     QT_TRANSLATE_NOOP("SettingsFileText", "a string such as \"+08:00\"")},
    {"an object such as {\"mode\": \"dhcp\"}",
     QT_TRANSLATE_NOOP("SettingsFileText", "an object such as {\"mode\": \"dhcp\"}")},
    {"the string \"static\" or \"dhcp\"",
     QT_TRANSLATE_NOOP("SettingsFileText", "the string \"static\" or \"dhcp\"")},
    {"the closing '}'", QT_TRANSLATE_NOOP("SettingsFileText", "the closing '}'")},
    {"the closing ']'", QT_TRANSLATE_NOOP("SettingsFileText", "the closing ']'")},
    {"the value", QT_TRANSLATE_NOOP("SettingsFileText", "the value")},
    {"a quoted key or '}'", QT_TRANSLATE_NOOP("SettingsFileText", "a quoted key or '}'")},
    {"a quoted key after ','", QT_TRANSLATE_NOOP("SettingsFileText", "a quoted key after ','")},
    {"a digit", QT_TRANSLATE_NOOP("SettingsFileText", "a digit")},
    {"a digit after '.'", QT_TRANSLATE_NOOP("SettingsFileText", "a digit after '.'")},
    {"a digit in the exponent", QT_TRANSLATE_NOOP("SettingsFileText", "a digit in the exponent")},
};

QString translatedPhrase(const QString& english)
{
    // Whole texts are compared, so "a digit" does not catch "a digit after '.'" and the order of
    // the table does not matter.
    for (const ErrorForm& phrase : kPhrases) {
        if (english == QLatin1String(phrase.pattern))
            return translateSettingsText(phrase.text);
    }
    return english; // punctuation as written: "':'", "',' or '}'"
}

// The whole texts, tried in order. phrases: the captures that are names from kPhrases; 0 for
// the syntax error's place, whose last capture is a text of its own.
struct WholeForm {
    // A regular expression anchored at both ends; without the anchors, match() would also find the
    // form in the middle of a longer text and the rest would be lost.
    const char* pattern;
    const char* text;
    // Numbers count from 1, as captures do. Capture 0 is the whole match and never a value of its
    // own, which leaves 0 free as the sign for the place form.
    std::vector<int> phrases;
};

const std::vector<WholeForm>& wholeForms()
{
    static const std::vector<WholeForm> forms = {
        {R"(^line (\d+), column (\d+): (.*)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "line %1, column %2: %3"),
         {0}},
        {R"(^not valid UTF-8 \(save the file as UTF-8\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "not valid UTF-8 (save the file as UTF-8)"),
         {}},
        {R"(^unexpected text after (.*)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "unexpected text after %1"),
         {1}},
        {R"(^unexpected end of the file, expected (.*)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "unexpected end of the file, expected %1"),
         {1}},
        {R"(^expected (.*)$)", QT_TRANSLATE_NOOP("SettingsFileText", "expected %1"), {1}},
        {R"(^nested more than (\d+) levels deep$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "nested more than %1 levels deep"),
         {}},
        {R"(^string without its closing '"'$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "string without its closing '\"'"),
         {}},
        {R"(^control character or line break inside a string \(missing '"'\?\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "control character or line break inside a string (missing '\"'?)"),
         {}},
        {R"(^invalid escape in a string \(use (.*)\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "invalid escape in a string (use %1)"),
         {}},
        {R"(^invalid \\u escape \(four hex digits must follow\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "invalid \\u escape (four hex digits must follow)"),
         {}},
        {R"(^unpaired surrogate in a \\u escape$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "unpaired surrogate in a \\u escape"),
         {}},
        {R"(^invalid number: no leading zeros$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "invalid number: no leading zeros"),
         {}},
        {R"(^the file is empty$)", QT_TRANSLATE_NOOP("SettingsFileText", "the file is empty"), {}},
        {R"(^the file is larger than (\d+) KiB$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "the file is larger than %1 KiB"),
         {}},
        {R"(^the file is (\d+) bytes; a settings file may be at most (\d+) bytes \(64 KiB\)$)",
         QT_TRANSLATE_NOOP(
             "SettingsFileText",
             "the file is %1 bytes; a settings file may be at most %2 bytes (64 KiB)"),
         {}},
        {R"(^the file must hold one JSON object \{\.\.\.\}, not (.*)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "the file must hold one JSON object {...}, not %1"),
         {1}},
        {R"(^quorvane: missing \(is this a Quorvane settings file\?\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "quorvane: missing (is this a Quorvane settings file?)"),
         {}},
        {R"(^quorvane: version (.*) is not supported; this program reads version (\d+)$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "quorvane: version %1 is not supported; this program reads version %2"),
         {}},
        {R"(^phones\[(\d+)\]: must be exactly (\d+) printable ASCII characters \(pad short numbers with spaces\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "phones[%1]: must be exactly %2 printable ASCII characters (pad short "
                           "numbers with spaces)"),
         {}},
        {R"(^phones: (\d+) numbers, at most (\d+) are allowed$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "phones: %1 numbers, at most %2 are allowed"),
         {}},
        {R"(^network\.mode: (.*) must be "static" or "dhcp"$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "network.mode: %1 must be \"static\" or \"dhcp\""),
         {}},
        {R"(^timeZone: (".*") is not one of the offsets the window offers \(whole hours from (\S+) to (\S+), or (.*)\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "timeZone: %1 is not one of the offsets the window offers (whole hours "
                           "from %2 to %3, or %4)"),
         {}},
        {R"(^timeZone: (".*") must be written \+HH:MM or -HH:MM, such as "\+08:00"$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "timeZone: %1 must be written +HH:MM or -HH:MM, such as \"+08:00\""),
         {}},
        {R"(^(.+?): must be (.*), not (.*)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "%1: must be %2, not %3"),
         {2, 3}},
        {R"(^(.+?): (.*) is out of range (-?\d+)\.\.(-?\d+)$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "%1: %2 is out of range %3..%4"),
         {}},
        {R"(^(.+?): (.*) must be a whole number written with digits only \(no fraction or exponent\)$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "%1: %2 must be a whole number written with digits only (no fraction or "
                           "exponent)"),
         {}},
        {R"(^(.+?): (".*") must be four numbers 0\.\.255 joined by dots, without leading zeros$)",
         QT_TRANSLATE_NOOP("SettingsFileText",
                           "%1: %2 must be four numbers 0..255 joined by dots, without leading "
                           "zeros"),
         {}},
        {R"(^(.+?): appears more than once$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "%1: appears more than once"),
         {}},
        {R"(^(.+?): missing$)", QT_TRANSLATE_NOOP("SettingsFileText", "%1: missing"), {}},
        {R"(^(.+?): unknown key$)", QT_TRANSLATE_NOOP("SettingsFileText", "%1: unknown key"), {}},
        {R"(^(.+?): not allowed with mode "dhcp"$)",
         QT_TRANSLATE_NOOP("SettingsFileText", "%1: not allowed with mode \"dhcp\""),
         {}},
    };
    return forms;
}

QString translatedText(const QString& english)
{
    for (const WholeForm& form : wholeForms()) {
        // The expression is compiled anew for each form tried, until one matches.
        const QRegularExpressionMatch match =
            QRegularExpression(QString::fromUtf8(form.pattern)).match(english);
        if (!match.hasMatch())
            continue;
        // Tells whether the form lists this capture in phrases.
        const auto marked = [&form](int capture) {
            return std::find(form.phrases.begin(), form.phrases.end(), capture) !=
                   form.phrases.end();
        };
        QStringList values;
        // Without groups in the pattern lastCapturedIndex() is 0 and values stays empty. A group
        // that matched an empty text still counts, so the values keep their positions.
        for (int capture = 1; capture <= match.lastCapturedIndex(); ++capture) {
            const QString value = match.captured(capture);
            const bool place = marked(0) && capture == match.lastCapturedIndex();
            // Values that are not marked, such as numbers, key paths and quoted input, are shown
            // as the reader wrote them.
            values << (place             ? translatedText(value)
                       : marked(capture) ? translatedPhrase(value)
                                         : value);
        }
        // In one pass, so that a value holding "%2" is not taken for a place marker.
        const QString text = translateSettingsText(form.text);
        switch (values.size()) {
        case 0:
            return text;
        case 1:
            return text.arg(values[0]);
        case 2:
            return text.arg(values[0], values[1]);
        case 3:
            return text.arg(values[0], values[1], values[2]);
        // Reached with four values: "x: 40 is out of range 0..32" gives x, 40, 0 and 32.
        default:
            return text.arg(values[0], values[1], values[2], values.value(3));
        }
    }
    // Better an English reason than none; reasons from the system, such as why a file did not
    // open, can end here too.
    return english;
}

} // namespace

QString settingsFileErrorText(const std::string& error)
{
    // fromStdString() reads the bytes as UTF-8, the encoding in which refuse() in
    // settings_file.cpp stores its reasons, so file names and system texts keep their letters.
    return translatedText(QString::fromStdString(error));
}

} // namespace quorvane
