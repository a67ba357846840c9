// One phone-number rule for every way a number enters: Set, Load multiple, Set Config, Save, Open
// and quorvane-cli agree on every line of the table.
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "ui/file_dialogs.h"
#include "ui/load_numbers_dialog.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace quorvane;

namespace {

struct Line {
    const char* what;
    QString text;
    bool characters; // every character may stand in a phone number
};

const Line kLines[] = {
    {"ten digits", QStringLiteral("0912345678"), true},
    {"spaces and signs", QStringLiteral("+886 2*#-9"), true},
    {"nine characters", QStringLiteral("091234567"), true},
    {"eleven characters", QStringLiteral("09123456789"), true},
    {"tab", QStringLiteral("0912\t45678"), false},
    {"other control character", QStringLiteral("0912\u000145678"), false},
    {"delete", QStringLiteral("0912\u007f45678"), false},
    {"letter with an accent", QStringLiteral("0912\u00e945678"), false},
    {"full-width digits", QStringLiteral("０９１２３４５６７８"), false},
    {"Han character", QStringLiteral("0912電45678"), false},
};

// A settings file holding one phone number, written as JSON would escape it.
QByteArray profileWith(const QString& phone)
{
    QByteArray escaped;
    for (const QChar ch : phone) {
        if (ch.unicode() < 0x20 || ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            escaped +=
                QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
        else
            escaped += QString(ch).toUtf8();
    }
    return R"({"quorvane": 1, "timeZone": "+08:00", "screenOffSeconds": 60, "phones": [")" +
           escaped + R"("], "network": {"mode": "dhcp"}})";
}

class PhoneRuleTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        FileDialogs::setTestHook([this](FileDialogs::Purpose, const QString&) { return m_path; });
        showWindow();
    }
    void TearDown() override
    {
        FileDialogs::setTestHook({});
        MainWindowTest::TearDown();
    }

    // Whether an action left the window without a message.
    bool leavesNoMessage(const std::function<void()>& act)
    {
        m_messages.clear();
        act();
        return m_messages.isEmpty();
    }

    bool setFirstRow(const QString& text)
    {
        clickRow(0);
        get<QLineEdit>(ObjectNames::kPhoneEdit)
            ->setText(text); // a tab cannot be typed: it moves the focus
        return leavesNoMessage([this] { click(ObjectNames::kSetPhoneButton); });
    }

    bool loadNumbers(const QString& text)
    {
        whenShown<LoadNumbersDialog>([&text](LoadNumbersDialog* dialog) {
            dialog->findChild<QPlainTextEdit*>(QLatin1String(ObjectNames::kPastedNumbersEdit))
                ->setPlainText(text);
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(QLatin1String(ObjectNames::kSetNumbersButton)),
                Qt::LeftButton);
            // A refused text stays in the open dialog; the user gives up.
            if (dialog->isVisible())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        return leavesNoMessage([this] { click(ObjectNames::kLoadNumbersButton); });
    }

    // The row as it stands in the list (put there directly, as an older window might have).
    void putInList(const QString& text)
    {
        choose(ObjectNames::kPhoneCountBox, QStringLiteral("1"));
        phoneList()->item(0, 1)->setText(text);
    }

    bool setConfig()
    {
        const bool quiet = leavesNoMessage([this] { click(ObjectNames::kSetConfigButton); });
        if (isEnabled(ObjectNames::kStopButton))
            click(ObjectNames::kStopButton);
        return quiet;
    }

    bool saveSettings(const QString& name)
    {
        m_path = m_dir.filePath(name);
        const bool quiet = leavesNoMessage([this] { shortcut(Qt::Key_S); });
        return quiet && QFile::exists(m_path);
    }

    bool openSettings(const QString& name, const QString& phone)
    {
        m_path = m_dir.filePath(name);
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(profileWith(phone));
        file.close();
        return leavesNoMessage([this] { shortcut(Qt::Key_O); });
    }

    // quorvane-cli show reads the same file: 0 when it takes it, 2 when it refuses it.
    bool cliTakesIt()
    {
        QProcess cli;
        cli.start(QStringLiteral(QUORVANE_CLI), {QStringLiteral("show"), m_path});
        EXPECT_TRUE(cli.waitForFinished(10000));
        EXPECT_TRUE(cli.exitCode() == 0 || cli.exitCode() == 2) << cli.exitCode();
        return cli.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(PhoneRuleTest, EveryEntryPointTakesTheSameNumbers)
{
    int file = 0;
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.what);
        const bool number = line.characters && line.text.size() == 10;
        // The phone edit holds at most ten characters: an eleventh never reaches Set.
        EXPECT_EQ(setFirstRow(line.text), line.characters && line.text.size() >= 10) << "Set";
        // Load pads a short line with spaces, so it takes up to ten characters.
        EXPECT_EQ(loadNumbers(line.text), line.characters && line.text.size() <= 10) << "Load";
        putInList(line.text);
        EXPECT_EQ(setConfig(), number) << "Set Config";
        const QString name = QStringLiteral("%1.json").arg(++file);
        EXPECT_EQ(saveSettings(name), number) << "Save";
        EXPECT_EQ(openSettings(name, line.text), number) << "Open";
        EXPECT_EQ(cliTakesIt(), number) << "quorvane-cli";
    }
}

} // namespace
