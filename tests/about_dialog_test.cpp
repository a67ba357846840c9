/*
 * Shows the About dialog and checks its texts, icon and fixed size, the ways to close it and the
 * language of its button. The fixture shows a dialog and finds its OK button for the tests that
 * need them; the language test makes its own dialog, because the translation has to be in use
 * first.
 */
#include "translations/translations.h"
#include "ui/about_dialog.h"
#include "ui/object_names.h"

#include "tests/dialog_checks.h"
#include "tests/qt_printers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.show();
        // Clicks and keys are sent to the window, so it must be on screen first. A fatal failure
        // here or below keeps the test body from running, so m_ok is never null there.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
        m_ok = m_dialog.findChild<QPushButton*>(QLatin1String(ObjectNames::kOkButton));
        ASSERT_TRUE(m_ok);
    }

    AboutDialog m_dialog;
    QPushButton* m_ok = nullptr;
};

TEST_F(AboutDialogTest, ShowsTheVersionAndTheIcon)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("About Quorvane"));
    EXPECT_EQ(m_dialog.minimumSize(), m_dialog.maximumSize()); // not resizable
    QStringList texts;
    for (const QLabel* label : m_dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    // The release version, as quorvane-cli --version and Add/Remove Programs show it.
    const QString version = QStringLiteral(QUORVANE_PROJECT_VERSION);
    // The whole list is compared, so another label with text, or a different order of creation,
    // fails the test. The icon's label has no text and was skipped above.
    EXPECT_EQ(texts, QStringList({QStringLiteral("Quorvane, Version ") + version,
                                  QStringLiteral("Sets up 4G LTE SMS alarms.")}));
    const QLabel* icon = m_dialog.findChild<QLabel*>(QLatin1String(ObjectNames::kAboutIconLabel));
    ASSERT_TRUE(icon);
    // Independent of the screen's scale: at 200 % a pixmap of 64 x 64 pixels still counts as 32 x
    // 32.
    EXPECT_EQ(icon->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_EQ(m_ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(m_ok->isDefault());
    expectControlsFit(m_dialog);
}

TEST_F(AboutDialogTest, OkEnterAndEscapeClose)
{
    const std::function<void()> leave[] = {
        [this] { QTest::mouseClick(m_ok, Qt::LeftButton); },
        [this] { QTest::keyClick(&m_dialog, Qt::Key_Return); },
        [this] { QTest::keyClick(&m_dialog, Qt::Key_Escape); },
    };
    for (const auto& leaveDialog : leave) {
        // The way tried before has closed the dialog, so it is shown again for each one.
        m_dialog.show();
        leaveDialog();
        EXPECT_FALSE(m_dialog.isVisible());
    }
}

// Its button reads as every message box's does: 確定 in Chinese.
TEST(AboutDialog, ButtonFollowsTheInterfaceLanguage)
{
    ASSERT_TRUE(Translations::use(QStringLiteral("zh_TW")));
    AboutDialog dialog;
    EXPECT_EQ(dialog.findChild<QPushButton*>(QLatin1String(ObjectNames::kOkButton))->text(),
              "確定");
    // The translation applies to the whole process, so it is reset for the tests that follow. The
    // check above is an EXPECT, which does not return on failure.
    Translations::use(QString());
}

} // namespace
