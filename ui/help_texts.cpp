#include "ui/help_texts.h"

#include "config/ipv4.h"

#include <QCoreApplication>

#include <cstdint>

namespace quorvane {

namespace {

// The steps of the Config mode help; the Chinese ones, word for word as users know them, are in
// the catalogue.
const char* const kConfigModeHelp[] = {
    QT_TRANSLATE_NOOP("HelpTexts", "This tool needs set device to CFG mode first."),
    QT_TRANSLATE_NOOP("HelpTexts", "Press CFG button and hold on, then press reset once."),
    QT_TRANSLATE_NOOP("HelpTexts",
                      "Hold CFG button until MODE led blinking then release CFG button."),
    QT_TRANSLATE_NOOP("HelpTexts", "After config, a message box will pop - up."),
    QT_TRANSLATE_NOOP("HelpTexts",
                      "The MODE led will be changed to solid on after EEPROM written."),
    QT_TRANSLATE_NOOP("HelpTexts", "Please press reset button to start device."),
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
QString networkMask(int prefix)
{
    return QString::fromStdString(dottedQuad(toOctets(prefixMask(prefix))));
}

} // namespace

QString configModeHelpText()
{
    QStringList lines;
    for (const char* line : kConfigModeHelp)
        lines.append(QCoreApplication::translate("HelpTexts", line));
    return lines.join(QLatin1Char('\n'));
}

QStringList cidrHelpTexts()
{
    QStringList texts;
    for (const CidrClass& cidrClass : kCidrClasses) {
        QString text =
            QString::fromLatin1(cidrClass.name) + QStringLiteral("\nCIDR\tNetwork mask\n");
        for (int prefix = cidrClass.firstPrefix; prefix <= cidrClass.lastPrefix; ++prefix)
            text += QStringLiteral("%1\t%2\n").arg(prefix).arg(networkMask(prefix));
        texts.append(text);
    }
    return texts;
}

} // namespace quorvane
