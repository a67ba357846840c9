#include "ui/application.h"

#include "translations/translations.h"

#include <QFontInfo>

namespace quorvane {

namespace {
// Tried in this order for Han text: Linux, Windows, macOS.
const char* const kTraditionalChineseFamilies[] = {"Noto Sans CJK TC", "Microsoft JhengHei UI",
                                                   "PingFang TC"};
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Lets Linux desktops match the window to quorvane.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    setInterfaceFont();
    Translations::use(QString());
}

void Application::setInterfaceFont()
{
    QApplication::setFont(withTraditionalChinese(QApplication::font()));
}

QFont Application::withTraditionalChinese(const QFont& font)
{
    QStringList families = {QFontInfo(font).family()};
    for (const char* chinese : kTraditionalChineseFamilies)
        families << QString::fromLatin1(chinese);
    QFont chosen = font;
    chosen.setFamilies(families);
    return chosen;
}

} // namespace quorvane
