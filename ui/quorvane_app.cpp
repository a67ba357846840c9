#include "ui/quorvane_app.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

// Tried in this order for Han text: Linux, Windows, macOS.
const char* const kTraditionalChineseFamilies[] = {"Noto Sans CJK TC", "Microsoft JhengHei UI",
                                                   "PingFang TC"};

// Latin interface fonts, for a system whose interface font is a CJK one.
const char* const kLatinFamilies[] = {"DejaVu Sans", "Segoe UI", "Noto Sans", "Liberation Sans"};

bool IsChineseFamily(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::TraditionalChinese) ||
           systems.contains(QFontDatabase::SimplifiedChinese);
}

// The family that draws Latin text. A CJK font chosen by a Chinese locale (Noto Sans CJK under
// zh_TW) has line spacing half as tall again as a Latin font's, and the window is laid out in
// dialog units measured on Latin letters: the template's 295 units would need 812 pixels.
QString LatinFamily(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    if (!IsChineseFamily(family))
        return family;
    for (const char* latin : kLatinFamilies) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(latin)))
            return QString::fromLatin1(latin);
    }
    return family;
}

} // namespace

CQuorvaneApp::CQuorvaneApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // Lets Linux desktops match the window to quorvane.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    setInterfaceFont();
}

void CQuorvaneApp::setInterfaceFont()
{
    QFont font = QApplication::font();
    QStringList families = {LatinFamily(font)};
    for (const char* chinese : kTraditionalChineseFamilies)
        families << QString::fromLatin1(chinese);
    font.setFamilies(families);
    QApplication::setFont(font);
}
