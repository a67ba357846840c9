#include "tests/window_driver.h"

#include "config/config_packet.h"
#include "ui/load_numbers_dialog.h"
#include "ui/object_names.h"

#include <QPlainTextEdit>

using namespace quorvane;

namespace {

class BulkEntryTest : public MainWindowTest {
protected:
    // Opens the Load dialog with the window's LOAD button and leaves it through leave.
    void load(const std::function<void(LoadNumbersDialog*, QPlainTextEdit*)>& leave)
    {
        bool shown = false;
        whenShown<LoadNumbersDialog>([&](LoadNumbersDialog* dialog) {
            shown = true;
            EXPECT_EQ(dialog->parentWidget(), m_window.get());
            leave(dialog, dialog->findChild<QPlainTextEdit*>(
                              QLatin1String(ObjectNames::kPastedNumbersEdit)));
        });
        click(ObjectNames::kLoadNumbersButton);
        EXPECT_TRUE(shown) << "no Load dialog";
    }

    // Pastes text into the Load dialog and presses its Set button.
    void loadText(const QString& text)
    {
        load([&text](LoadNumbersDialog* dialog, QPlainTextEdit* edit) {
            edit->setPlainText(text);
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(QLatin1String(ObjectNames::kSetNumbersButton)),
                Qt::LeftButton);
        });
    }

    QStringList selected()
    {
        QStringList rows;
        for (const QModelIndex& index : phoneList()->selectionModel()->selectedRows())
            rows << QString::number(index.row());
        return rows;
    }
};

// Rows after the loaded ones keep what they held; the count, the row numbers and the edits end
// as if the user had set the last loaded row.
TEST_F(BulkEntryTest, LoadFillsTheFirstRowsAndSetsTheCount)
{
    const QStringList before = {"1111111111", "2222222222", "3333333333", "4444444444",
                                "5555555555"};
    const struct {
        const char* what;
        const char* text;
        int count;
        QStringList phones;
    } cases[] = {
        {"two lines around an empty one",
         "0912345678\n\n0987654321\n",
         2,
         {"0912345678", "0987654321", "3333333333", "4444444444", "5555555555"}},
        {"Windows line breaks",
         "0912345678\r\n\r\n12345\r\n",
         2,
         {"0912345678", "12345     ", "3333333333", "4444444444", "5555555555"}},
        {"a short line is padded",
         "12345",
         1,
         {"12345     ", "2222222222", "3333333333", "4444444444", "5555555555"}},
        {"five lines",
         "1\n2\n3\n4\n5",
         5,
         {"1         ", "2         ", "3         ", "4         ", "5         "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_window = std::make_unique<MainWindow>(m_port);
        showWindow();
        for (int row = 0; row < 5; ++row)
            setRow(row, before[row]);
        choose(ObjectNames::kPhoneCountBox, "3");
        clickRow(0);

        loadText(QString::fromUtf8(c.text));
        EXPECT_EQ(columnTexts(phoneList(), 1), c.phones);
        EXPECT_EQ(get<QComboBox>(ObjectNames::kPhoneCountBox)->currentText(),
                  QString::number(c.count));
        QStringList numbers;
        for (int row = 0; row < 5; ++row)
            numbers << (row < c.count ? QString::number(row + 1) : QString());
        EXPECT_EQ(columnTexts(phoneList(), 0), numbers);
        EXPECT_EQ(rowNo(), QString::number(c.count));
        EXPECT_EQ(phoneText(), "");
        EXPECT_EQ(selected(), QStringList{QString::number(c.count - 1)});
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
        expectIdle();
    }
}

// A five-digit line is loaded with five spaces after it, which Set Config sends as it is.
TEST_F(BulkEntryTest, LoadedShortNumberIsSentPadded)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    loadText("12345\n0912345678\n");
    click(ObjectNames::kSetConfigButton);
    expectSending();
    const QByteArray reply = announce();
    const quorvane::DecodeResult decoded = quorvane::decodeConfigPacket(
        reinterpret_cast<const std::uint8_t*>(reply.constData()), reply.size());
    ASSERT_TRUE(decoded.record) << decoded.error;
    EXPECT_EQ(decoded.record->phoneCount, 2);
    const auto phone = [&](int slot) {
        const quorvane::PhoneNumber& digits = decoded.record->phones[slot];
        return QByteArray(reinterpret_cast<const char*>(digits.data()), digits.size());
    };
    EXPECT_EQ(phone(0), "12345     ");
    EXPECT_EQ(phone(1), "0912345678");
    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.1.2.3"});
    expectIdle();
}

// Leaving the dialog without Set, giving it nothing to load, or text that cannot be loaded whole
// leaves the list, the count, the selection and the edits as they were.
TEST_F(BulkEntryTest, NothingUsableLoadsNothing)
{
    showWindow();
    setRow(0, "0911111111");
    setRow(2, "0933333333");
    choose(ObjectNames::kPhoneCountBox, "3");
    clickRow(2);
    const QStringList before = visibleState();

    const auto setText = [](const QString& text) {
        return [text](LoadNumbersDialog* dialog, QPlainTextEdit* edit) {
            edit->setPlainText(text);
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(QLatin1String(ObjectNames::kSetNumbersButton)),
                Qt::LeftButton);
        };
    };
    // Set refused the text: the dialog stays open with what was pasted, for the user to mend;
    // then the user gives up.
    const auto refused = [](const QString& text) {
        return [text](LoadNumbersDialog* dialog, QPlainTextEdit* edit) {
            edit->setPlainText(text);
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(QLatin1String(ObjectNames::kSetNumbersButton)),
                Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(edit->toPlainText(), text);
            QTest::keyClick(edit, Qt::Key_Escape);
        };
    };
    const struct {
        const char* what;
        std::function<void(LoadNumbersDialog*, QPlainTextEdit*)> leave;
        QStringList messages;
    } cases[] = {
        {"Esc",
         [](LoadNumbersDialog*, QPlainTextEdit* edit) {
             edit->setPlainText(QStringLiteral("0987654321"));
             QTest::keyClick(edit, Qt::Key_Escape);
         },
         {}},
        {"close box",
         [](LoadNumbersDialog* dialog, QPlainTextEdit* edit) {
             edit->setPlainText(QStringLiteral("0987654321"));
             dialog->close();
         },
         {}},
        {"empty text", setText(QString()), {}},
        {"only line breaks", setText(QStringLiteral("\r\n\n\r\r\n")), {}},
        {"a line longer than ten",
         refused(QStringLiteral("0987654321\n\n09876543210\n")),
         {"Line 3 is longer than 10 characters:\n\"09876543210\"\nNothing was loaded."}},
        {"a character that cannot be sent",
         refused(QStringLiteral("0987654321\n\u03a912345678\n")),
         {"Line 2 holds the character \"\u03a9\", which cannot be sent to the device:\n"
          "\"\u03a912345678\"\nNothing was loaded."}},
        // Loading five of them would drop the others without a word.
        {"seven lines",
         refused(QStringLiteral("1\n2\n3\n4\n5\n6\n7")),
         {"The text holds 7 phone numbers; the list has room for 5.\nNothing was loaded."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        load(c.leave);
        EXPECT_EQ(m_messages, c.messages);
        EXPECT_EQ(visibleState(), before);
    }
}

} // namespace
