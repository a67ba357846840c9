#include "tests/dialog_checks.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QMenuBar>
#include <QRawFont>
#include <QScrollArea>
#include <QTextLayout>

using namespace quorvane;

// The window fits a 1920 x 1080 laptop at 150 %: 1080 / 1.5 less the task bar and the title bar
// leaves about 634 logical pixels for its contents, menu bar included. It does so in either
// language, under the locale and at the scale factor it is started with (CTest runs it under
// C.UTF-8 and zh_TW.UTF-8, at scale factors 1, 1.25, 1.5 and 1.75, with the fonts installed), and
// nothing in it is cut off or overlaps.
namespace {

constexpr int kMaxHeight = 630;
constexpr int kMaxWidth = 1000;

// The ink of each label's and button's text fits its height, at the scale it is drawn at.
void expectInkFits(const QWidget& window)
{
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const QString text = label ? label->text() : button ? button->text() : QString();
        if (text.isEmpty() || text.contains('\n'))
            continue;
        const int needed = control->fontMetrics().tightBoundingRect(text).height();
        EXPECT_GE(control->height(), needed)
            << control->objectName().toStdString() << " \"" << text.toStdString() << '"';
    }
}

// The families that draw a text in a widget's font, in order.
QStringList familiesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName();
    return families;
}

// Han text, its punctuation included, comes from the Traditional Chinese font under either
// locale; Latin text from a Latin one.
TEST_F(MainWindowTest, HanTextIsDrawnWithATraditionalChineseFont)
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK TC")))
        GTEST_SKIP() << "install fonts-noto-cjk";
    showWindow();
    click(ObjectNames::kChineseButton);
    const QFont font = get(ObjectNames::kLabelTimeZone)->font();
    EXPECT_EQ(familiesDrawing(QStringLiteral("本機：偵測到設備。"), font),
              QStringList{"Noto Sans CJK TC"});
    // Under zh_TW the desktop's interface font may itself be the CJK one.
    if (!QFontInfo(font).family().contains(QStringLiteral("CJK"))) {
        EXPECT_FALSE(
            familiesDrawing(QStringLiteral("Time Zone"), font).contains("Noto Sans CJK TC"));
    }
}

TEST_F(MainWindowTest, FitsA1080pLaptopAt150PercentInBothLanguages)
{
    showWindow();
    const QByteArray lang = qgetenv("LANG");
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    for (const char* language : {ObjectNames::kEnglishButton, ObjectNames::kChineseButton}) {
        SCOPED_TRACE(std::string(language) + " under LANG=" + lang.toStdString() + " at scale " +
                     scale.toStdString());
        click(language);
        QApplication::processEvents();
        std::printf("%s LANG=%s scale %s %s: %d x %d logical px (menu bar %d, status area %d), "
                    "font %s %g pt\n",
                    qPrintable(QGuiApplication::platformName()), lang.constData(),
                    scale.isEmpty() ? "1" : scale.constData(), language + 4, m_window->width(),
                    m_window->height(), m_window->findChild<QMenuBar*>()->height(),
                    get(ObjectNames::kStatusArea)->height(),
                    qPrintable(QFontInfo(m_window->font()).family()),
                    m_window->font().pointSizeF());
        EXPECT_LE(m_window->height(), kMaxHeight);
        EXPECT_LE(m_window->width(), kMaxWidth);
        EXPECT_GE(m_window->height(), m_window->minimumSizeHint().height());
        expectControlsFit(*m_window);
        expectInkFits(*m_window);
        // The status area is the last thing in the window, whole.
        EXPECT_LE(get(ObjectNames::kStatusArea)->geometry().bottom(), m_window->height() - 1);
    }
}

} // namespace
