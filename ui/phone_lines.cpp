#include "ui/phone_lines.h"

#include "config/config_packet.h"
#include "config/form_conversion.h"

#include <QRegularExpression>

namespace {

constexpr int kFieldLength = static_cast<int>(quorvane::kPhoneLength);
constexpr int kMaxFields = static_cast<int>(quorvane::kPhoneSlots);
// A refused line is quoted in the message up to this many characters.
constexpr int kQuotedLength = 40;

const LanguageText kLongLine = {
    "Line %1 is longer than %2 characters:\n\"%3\"\nNothing was loaded.",
    "第%1行超過%2個字元：\n「%3」\n未加載任何號碼。"};
const LanguageText kUnsendableLine = {
    "Line %1 holds the character \"%2\", which cannot be sent to the device:\n\"%3\"\n"
    "Nothing was loaded.",
    "第%1行含有無法傳送到設備的字元「%2」：\n「%3」\n未加載任何號碼。"};
const LanguageText kUnsendablePhone = {
    "The character \"%1\" cannot be sent to the device: a phone number may hold only characters "
    "of one byte, such as digits, +, * and #.",
    "字元「%1」無法傳送到設備：電話號碼只能包含單一位元組的字元，例如數字、+、* 和 #。"};

QString Quoted(const QString& line)
{
    return line.size() <= kQuotedLength ? line
                                        : line.left(kQuotedLength - 3) + QStringLiteral("...");
}

} // namespace

QString UnsendableCharacter(const QString& text)
{
    for (int i = 0; i < text.size();) {
        const int length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const QByteArray bytes = character.toLocal8Bit();
        if (bytes.size() != 1 || QString::fromLocal8Bit(bytes) != character)
            return character;
        i += length;
    }
    return {};
}

QString PhoneRefusal(const QString& phone, Language language)
{
    const QString character = UnsendableCharacter(phone);
    if (!character.isEmpty())
        return kUnsendablePhone.in(language).arg(character);
    if (phone.size() != kFieldLength)
        return QString::fromLatin1(quorvane::kPhoneLengthRefusal);
    return {};
}

PhoneLines SplitPhoneLines(const QString& text, Language language)
{
    // CR LF ends one line, as does a CR or an LF on its own; line numbers count empty lines too.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
    const QStringList lines = text.split(lineBreak);
    PhoneLines result;
    for (int i = 0; i < lines.size() && result.fields.size() < kMaxFields; ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        if (line.size() > kFieldLength)
            return {{}, kLongLine.in(language).arg(i + 1).arg(kFieldLength).arg(Quoted(line))};
        const QString character = UnsendableCharacter(line);
        if (!character.isEmpty())
            return {{}, kUnsendableLine.in(language).arg(i + 1).arg(character, Quoted(line))};
        result.fields.append(line.leftJustified(kFieldLength, QLatin1Char(' ')));
    }
    return result;
}
