#include "ui/application.h"

#include "ui/translations.h"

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
    QFont font = QApplication::font();
    QStringList families = {QFontInfo(font).family()};
    for (const char* chinese : kTraditionalChineseFamilies)
        families << QString::fromLatin1(chinese);
    font.setFamilies(families);
    QApplication::setFont(font);
}

} // namespace quorvane
