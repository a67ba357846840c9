#include "tests/dialog_checks.h"
#include "tests/window_driver.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QMenuBar>
#include <QRawFont>
#include <QScrollArea>
#include <QTextLayout>

// The window fits a 768-pixel laptop screen less its task bar, in either language and under the
// locale it is started in (CTest runs this under LANG=C.UTF-8 and LANG=zh_TW.UTF-8, with the
// fonts installed), and nothing in it is cut off.
namespace {

constexpr int kMaxHeight = 720;

// The ink of each label's and button's text fits its height. (A CJK font's line box is taller
// than its glyphs: a label 8 dialog units high holds Han glyphs whole, though not that box.)
void ExpectTallEnough(const QWidget& page)
{
    for (const QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<const QLabel*>(control) && !qobject_cast<const QPushButton*>(control))
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && label->text().isEmpty())
            continue; // the logo
        const QString text =
            label ? label->text() : static_cast<const QPushButton*>(control)->text();
        const int needed = control->fontMetrics().tightBoundingRect(text).height();
        EXPECT_GE(control->height(), needed)
            << control->objectName().toStdString() << " \"" << text.toStdString() << '"';
    }
}

// The families that draw a text in a widget's font, in order.
QStringList FamiliesDrawing(const QString& text, const QFont& font)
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
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK TC")))
        << "install fonts-noto-cjk";
    Show();
    Click("IDC_CHINESE");
    const QFont font = Get("IDC_LBL_TIMEZONE")->font();
    EXPECT_EQ(FamiliesDrawing(QStringLiteral("本機：偵測到設備。"), font),
              QStringList{"Noto Sans CJK TC"});
    EXPECT_FALSE(FamiliesDrawing(QStringLiteral("Time Zone"), font).contains("Noto Sans CJK TC"));
}

TEST_F(MainWindowTest, FitsALaptopScreenInBothLanguages)
{
    Show();
    const QByteArray lang = qgetenv("LANG");
    for (const char* language : {"IDC_ENGLISH", "IDC_CHINESE"}) {
        SCOPED_TRACE(std::string(language) + " under LANG=" + lang.toStdString());
        Click(language);
        QApplication::processEvents();
        const int height = m_dlg->frameGeometry().height();
        std::printf(
            "LANG=%s %s: window %d px (menu bar %d, template %d, below %d), font %s %g pt\n",
            lang.constData(), language + 4, height, m_dlg->findChild<QMenuBar*>()->height(),
            Page()->height(), m_dlg->height() - Page()->geometry().bottom() - 1,
            qPrintable(QFontInfo(m_dlg->font()).family()), m_dlg->font().pointSizeF());
        EXPECT_LE(height, kMaxHeight);
        EXPECT_GE(m_dlg->height(), m_dlg->minimumSizeHint().height());
        ExpectControlsFit(*Page());
        ExpectTallEnough(*Page());
        // The check box and the status area below the template are whole.
        auto* area = Get<QScrollArea>("statusArea");
        EXPECT_LE(area->geometry().bottom(), m_dlg->height() - 1);
        EXPECT_GE(Get("severalDevices")->height(), Get("severalDevices")->sizeHint().height());
    }
}

} // namespace
