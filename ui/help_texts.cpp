#include "ui/help_texts.h"

#include "config/ipv4.h"

#include <cstdint>

namespace {

const char* const kConfigModeHelp[][6] = {
    {
        "This tool needs set device to CFG mode first.",
        "Press CFG button and hold on, then press reset once.",
        "Hold CFG button until MODE led blinking then release CFG button.",
        "After config, a message box will pop - up.",
        "The MODE led will be changed to solid on after EEPROM written.",
        "Please press reset button to start device.",
    },
    {
        "該工具需要先將設備設置為CFG模式",
        "按住CFG按鈕不放，然後按一次RESET",
        "按住CFG按鈕，直到MODE指示燈閃爍，然後放開CFG按鈕",
        "配置後，將彈出一個消息框",
        "EEPROM寫入後，MODE指示燈將變為常亮",
        "請按RESET按鈕啟動設備",
    },
};

struct CidrClass {
    const char* name;
    int firstPrefix, lastPrefix;
};

const CidrClass kCidrClasses[] = {
    {"Class A", 8, 15},
    {"Class B", 16, 23},
    {"Class C", 24, 30},
};

// The network mask of a prefix length 1..32 (its leading one bits) in dotted decimal.
QString NetworkMask(int prefix)
{
    return QString::fromStdString(
        quorvane::DottedQuad(quorvane::ToOctets(quorvane::PrefixMask(prefix))));
}

} // namespace

QString ConfigModeHelpText(Language language)
{
    QStringList lines;
    for (const char* line : kConfigModeHelp[language == Language::Chinese ? 1 : 0])
        lines.append(QString::fromUtf8(line));
    return lines.join(QLatin1Char('\n'));
}

QStringList CidrHelpTexts()
{
    QStringList texts;
    for (const CidrClass& cidrClass : kCidrClasses) {
        QString text =
            QString::fromLatin1(cidrClass.name) + QStringLiteral("\nCIDR\tNetwork mask\n");
        for (int prefix = cidrClass.firstPrefix; prefix <= cidrClass.lastPrefix; ++prefix)
            text += QStringLiteral("%1\t%2\n").arg(prefix).arg(NetworkMask(prefix));
        texts.append(text);
    }
    return texts;
}
