#include "ui/phone_lines.h"

#include "config/config_packet.h"

#include <QRegularExpression>

namespace {

constexpr int kFieldLength = static_cast<int>(quorvane::kPhoneLength);
constexpr int kMaxFields = static_cast<int>(quorvane::kPhoneSlots);
// A refused line is quoted in the message up to this many characters.
constexpr int kQuotedLength = 40;

QString Refusal(int lineNumber, const QString& line)
{
    const QString quoted =
        line.size() <= kQuotedLength ? line : line.left(kQuotedLength - 3) + QStringLiteral("...");
    return QStringLiteral("Line %1 is longer than %2 characters:\n\"%3\"\nNothing was loaded.")
        .arg(lineNumber)
        .arg(kFieldLength)
        .arg(quoted);
}

} // namespace

PhoneLines SplitPhoneLines(const QString& text)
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
            return {{}, Refusal(i + 1, line)};
        result.fields.append(line.leftJustified(kFieldLength, QLatin1Char(' ')));
    }
    return result;
}
