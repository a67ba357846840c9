#include "ui/phone_lines.h"

#include "config/config_packet.h"
#include "config/form_conversion.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace quorvane {

namespace {

QString translatePhoneLines(const char* text)
{
    return QCoreApplication::translate("PhoneLines", text);
}

constexpr int kFieldLength = static_cast<int>(kPhoneLength);
constexpr int kMaxFields = static_cast<int>(kPhoneSlots);
// A refused line is quoted in the message up to this many characters.
constexpr int kQuotedLength = 40;

const char* const kLongLine = QT_TRANSLATE_NOOP(
    "PhoneLines", "Line %1 is longer than %2 characters:\n\"%3\"\nNothing was loaded.");
const char* const kUnsendableLine = QT_TRANSLATE_NOOP(
    "PhoneLines",
    "Line %1 holds the character \"%2\", which cannot be sent to the device:\n\"%3\"\n"
    "Nothing was loaded.");
const char* const kTooManyLines = QT_TRANSLATE_NOOP(
    "PhoneLines",
    "The text holds %1 phone numbers; the list has room for %2.\nNothing was loaded.");
const char* const kUnsendablePhone = QT_TRANSLATE_NOOP(
    "PhoneLines",
    "The character \"%1\" cannot be sent to the device: a phone number may hold only half-width "
    "(ASCII) characters, such as digits, spaces, +, * and #.");

// A line as a message quotes it: cut when long.
QString excerpt(const QString& line)
{
    return line.size() <= kQuotedLength ? line
                                        : line.left(kQuotedLength - 3) + QStringLiteral("...");
}

} // namespace

QString phoneRefusal(const PhoneCheck& check)
{
    switch (check.problem) {
    case PhoneProblem::None:
        break;
    case PhoneProblem::Character:
        return translatePhoneLines(kUnsendablePhone).arg(QString::fromStdString(check.character));
    case PhoneProblem::Length:
        // English in both languages, as users know it.
        return QString::fromLatin1(kPhoneLengthRefusal);
    }
    return {};
}

QString phoneRefusal(const QString& phone)
{
    return phoneRefusal(checkPhoneNumber(phone.toStdString()));
}

PhoneLines splitPhoneLines(const QString& text)
{
    // CR LF ends one line, as does a CR or an LF on its own; line numbers count empty lines too.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
    const QStringList lines = text.split(lineBreak);
    PhoneLines result;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        if (line.size() > kFieldLength)
            return {{},
                    translatePhoneLines(kLongLine).arg(i + 1).arg(kFieldLength).arg(excerpt(line))};
        const std::string character = firstNonPhoneCharacter(line.toStdString());
        if (!character.empty())
            return {{},
                    translatePhoneLines(kUnsendableLine)
                        .arg(i + 1)
                        .arg(QString::fromStdString(character), excerpt(line))};
        result.fields.append(line.leftJustified(kFieldLength, QLatin1Char(' ')));
    }
    // Loading the first five alone would drop the others without a word.
    if (result.fields.size() > kMaxFields)
        return {{}, translatePhoneLines(kTooManyLines).arg(result.fields.size()).arg(kMaxFields)};
    return result;
}

} // namespace quorvane
