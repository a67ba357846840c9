/*
 * Drives the dialog for pasting phone numbers with synthetic key presses and clicks, then checks
 * what its text() holds. The fixture shows a new dialog for each test and finds the paste field
 * and the Set button by object name, so the test bodies use both pointers unchecked. The tests pin
 * one rule: text() stays empty until Set is clicked, whatever the field holds, and leaving by
 * Escape or the close box drops the input.
 */
#include "ui/load_numbers_dialog.h"
#include "ui/object_names.h"
#include "ui/phone_lines.h"

#include "tests/dialog_checks.h"
#include "tests/qt_printers.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

class LoadNumbersDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
        m_edit =
            m_dialog.findChild<QPlainTextEdit*>(QLatin1String(ObjectNames::kPastedNumbersEdit));
        m_set = m_dialog.findChild<QPushButton*>(QLatin1String(ObjectNames::kSetNumbersButton));
        // A fatal failure here keeps GoogleTest from running the test body, so no test
        // dereferences a null pointer.
        ASSERT_TRUE(m_edit && m_set);
        m_edit->setFocus();
    }

    LoadNumbersDialog m_dialog;
    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_set = nullptr;
};

TEST_F(LoadNumbersDialogTest, ShowsThePasteFieldAndSet)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Load"));
    EXPECT_EQ(m_dialog.minimumSize(), m_dialog.maximumSize()); // not resizable
    EXPECT_EQ(m_set->text(), QStringLiteral("Set"));
    const QLabel* label = m_dialog.findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Paste multiple line from NOTEPAD"));
    // Buttons in a QDialog are autoDefault unless told otherwise, and Return could then press Set
    // by accident.
    for (const QPushButton* button : m_dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
    expectControlsFit(m_dialog);
}

TEST_F(LoadNumbersDialogTest, SetKeepsTheTypedText)
{
    QTest::keyClicks(m_edit, QStringLiteral("0912345678"));
    QTest::keyClick(m_edit, Qt::Key_Return); // a new line, the dialog stays
    QTest::keyClicks(m_edit, QStringLiteral("12345"));
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_TRUE(m_dialog.text().isEmpty());

    QTest::mouseClick(m_set, Qt::LeftButton);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.text(), QStringLiteral("0912345678\n12345"));
}

TEST_F(LoadNumbersDialogTest, PastedNotepadLinesLoad)
{
    QApplication::clipboard()->setText(QStringLiteral("0912345678\r\n\r\n12345\r\n"));
    QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(m_set, Qt::LeftButton);
    // The blank line is dropped and the shorter number is padded to ten characters: 12345 gets
    // five spaces.
    EXPECT_EQ(splitPhoneLines(m_dialog.text()).fields,
              QStringList({QStringLiteral("0912345678"), QStringLiteral("12345     ")}));
}

TEST_F(LoadNumbersDialogTest, LeavingWithoutSetKeepsNothing)
{
    const std::function<void()> leave[] = {
        [this] { QTest::keyClick(m_edit, Qt::Key_Escape); },
        [this] { m_dialog.close(); }, // the close box
    };
    for (const auto& leaveDialog : leave) {
        // The first way out hides the dialog, so the second round has to show and fill it again.
        m_dialog.show();
        m_edit->setPlainText(QStringLiteral("0912345678"));
        leaveDialog();
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(m_dialog.text().isEmpty());
    }
}

TEST_F(LoadNumbersDialogTest, EnterOnSetDoesNotLeave)
{
    m_edit->setPlainText(QStringLiteral("0912345678"));
    m_set->setFocus();
    QTest::keyClick(m_set, Qt::Key_Return);
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_TRUE(m_dialog.text().isEmpty());
}

} // namespace
