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
    "The character \"%1\" cannot be sent to the device: a phone number may hold only half-width "
    "(ASCII) characters, such as digits, spaces, +, * and #.",
    "字元「%1」無法傳送到設備。電話號碼只能使用半形字元，例如數字、空格、+、*、#"
    "；請確認不是以全形輸入。"};

// A line as a message quotes it: cut when long.
QString Excerpt(const QString& line)
{
    return line.size() <= kQuotedLength ? line
                                        : line.left(kQuotedLength - 3) + QStringLiteral("...");
}

} // namespace

QString PhoneRefusal(const quorvane::PhoneCheck& check, Language language)
{
    switch (check.problem) {
    case quorvane::PhoneProblem::None:
        break;
    case quorvane::PhoneProblem::Character:
        return kUnsendablePhone.in(language).arg(QString::fromStdString(check.character));
    case quorvane::PhoneProblem::Length:
        // The original's text, the same in both languages.
        return QString::fromLatin1(quorvane::kPhoneLengthRefusal);
    }
    return {};
}

QString PhoneRefusal(const QString& phone, Language language)
{
    return PhoneRefusal(quorvane::CheckPhoneNumber(phone.toStdString()), language);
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
            return {{}, kLongLine.in(language).arg(i + 1).arg(kFieldLength).arg(Excerpt(line))};
        const std::string character = quorvane::FirstNonPhoneCharacter(line.toStdString());
        if (!character.empty())
            return {{},
                    kUnsendableLine.in(language).arg(i + 1).arg(QString::fromStdString(character),
                                                                Excerpt(line))};
        result.fields.append(line.leftJustified(kFieldLength, QLatin1Char(' ')));
    }
    return result;
}
