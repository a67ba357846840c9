#include "tests/window_driver.h"

#include "ui/about_dialog.h"
#include "ui/help_texts.h"
#include "ui/object_names.h"

#include <QMenu>

#include <map>

using namespace quorvane;

namespace {

// Every text that follows the language, keyed as MainWindowTest::visibleState() names it.
const struct {
    // Must equal everything before the '=' in the matching State() line, or the line counts as one
    // that no language switch may change.
    const char* key;
    const char* english;
    const char* chinese;
} kLanguageTexts[] = {
    {"window title", "4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)",
     "4G LTE簡訊告警機設定程式 版本 1.00 (Build:May  7 2020 14:13:05)"},
    {"labelTimeZone text", "Time Zone", "時區"},
    {"labelScreenOff text", "Screen Auto Off", "營幕自動關閉"},
    {"labelSeconds text", "second(s)", "秒"},
    {"phoneGroup text", "Phone Number List", "電話號碼清單"},
    {"labelPhoneCount text", "How many phone number", "多少個電話號碼"},
    {"loadNumbersButton text", "Load multiple", "加載多個"},
    {"phoneList header0", "No.", "No."},
    {"phoneList header1", "Phone Number", "電話號嗎"},
    {"labelPhone text", "Phone Number", "電話號嗎"},
    {"setPhoneButton text", "Set", "設定"},
    {"networkGroup text", "Network", "網路"},
    {"setConfigButton text", "Set Config", "設定配置"},
    {"stopButton text", "Stop", "停止"},
    {"configModeButton text", "Config Mode", "設定模式"},
    {"labelConfigModeHint text", "This tool needs set device to Config mode first.",
     "此工具需要先將設備設置為設定模式"},
    {"severalDevicesCheck text", "Configure several devices", "設定多台設備"},
    {"statusLine text", "Ready.", "就緒。"},
};

enum Language { English, Chinese };

QStringList languageLines(Language language)
{
    QStringList lines;
    for (const auto& row : kLanguageTexts)
        lines << QString::fromUtf8(row.key) + '=' +
                     QString::fromUtf8(language == Chinese ? row.chinese : row.english);
    return lines;
}

bool isLanguageLine(const QString& line)
{
    for (const auto& row : kLanguageTexts) {
        if (line.startsWith(QString::fromUtf8(row.key) + '='))
            return true;
    }
    return false;
}

// The window's state split in two: the lines the language sets, in table order, and all others.
QStringList languagePart(const QStringList& state)
{
    QStringList part;
    for (const auto& row : kLanguageTexts) {
        const QString prefix = QString::fromUtf8(row.key) + '=';
        for (const QString& line : state) {
            if (line.startsWith(prefix))
                part << line;
        }
    }
    return part;
}

QStringList otherPart(QStringList state)
{
    state.removeIf(isLanguageLine);
    return state;
}

TEST_F(MainWindowTest, LanguageButtonsSwitchExactlyTheTableTexts)
{
    showWindow();
    choose(ObjectNames::kPhoneCountBox, "2");
    setRow(1, "0912345678");
    choose(ObjectNames::kAddressModeBox, "Static IP");
    // The layout sizes controls to the language's text, so a column's width may follow the
    // language (it does with Wine's fonts); everything else stays as it was.
    const auto withoutWidths = [](QStringList lines) {
        lines.removeIf([](const QString& line) { return line.contains(QLatin1String(" width=")); });
        return lines;
    };
    const QStringList others = withoutWidths(otherPart(visibleState()));
    EXPECT_EQ(languagePart(visibleState()), languageLines(English));
    // Texts the table leaves alone (checked here once, then kept in both languages).
    QStringList fixed;
    for (const QString& line : others) {
        const int at = line.indexOf(" text=");
        if (at >= 0)
            fixed << line.mid(at + 6);
    }
    for (const char* text : {"DHCP", "IP", "Subnet", "Gateway", "No.", "English", "中文", "CIDR",
                             "Vantrel IP: 192.168.1.200"})
        EXPECT_TRUE(fixed.contains(QString::fromUtf8(text))) << text;

    // Pressing a language button again gives the same window as pressing it once.
    std::map<Language, QList<QRect>> layout;
    const struct {
        const char* button;
        Language language;
    } presses[] = {{ObjectNames::kChineseButton, Chinese}, {ObjectNames::kChineseButton, Chinese},
                   {ObjectNames::kEnglishButton, English}, {ObjectNames::kEnglishButton, English},
                   {ObjectNames::kChineseButton, Chinese}, {ObjectNames::kEnglishButton, English}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button);
        click(press.button);
        const QStringList state = visibleState();
        EXPECT_EQ(languagePart(state), languageLines(press.language));
        EXPECT_EQ(withoutWidths(otherPart(state)), others);
        QList<QRect> geometries;
        for (const QWidget* control : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            geometries << control->geometry();
        if (layout.count(press.language)) {
            EXPECT_EQ(geometries, layout[press.language]);
        }
        layout.emplace(press.language, geometries);
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, SwitchingLanguageWhileSendingKeepsTheSend)
{
    showWindow();
    click(ObjectNames::kSetConfigButton);
    expectSending();
    const struct {
        const char* button;
        const char* setConfig;
        const char* stop;
    } presses[] = {{ObjectNames::kChineseButton, "設定配置", "停止"},
                   {ObjectNames::kEnglishButton, "Set Config", "Stop"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button);
        click(press.button);
        expectSending();
        EXPECT_EQ(get<QPushButton>(ObjectNames::kSetConfigButton)->text(),
                  QString::fromUtf8(press.setConfig));
        EXPECT_EQ(get<QPushButton>(ObjectNames::kStopButton)->text(),
                  QString::fromUtf8(press.stop));
    }
    click(ObjectNames::kStopButton);
    expectIdle();
    EXPECT_TRUE(m_messages.isEmpty());
}

// Of the messages users know, only the Config Mode help follows the language; the phone-length
// refusal of Set and Set Config stays English.
TEST_F(MainWindowTest, ConfigModeHelpFollowsTheLanguagePhoneLengthMessageStaysEnglish)
{
    showWindow();
    const struct {
        const char* button;
        const char* firstLine;
    } cases[] = {
        {ObjectNames::kChineseButton, "該工具需要先將設備設置為CFG模式\n"},
        {ObjectNames::kEnglishButton, "This tool needs set device to CFG mode first.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click(c.button);
        m_messages.clear();
        click(ObjectNames::kConfigModeButton);
        type(ObjectNames::kPhoneEdit, "123");
        click(ObjectNames::kSetPhoneButton);
        choose(ObjectNames::kPhoneCountBox, "1");
        click(ObjectNames::kSetConfigButton); // row 1 is empty
        ASSERT_EQ(m_messages.size(), 3);
        EXPECT_TRUE(m_messages[0].startsWith(QString::fromUtf8(c.firstLine)));
        EXPECT_EQ(m_messages[0].count('\n'), 5);
        EXPECT_EQ(m_messages.mid(1), QStringList({kLengthMessage, kLengthMessage}));
        expectIdle();
    }
}

TEST_F(MainWindowTest, CidrShowsThreeEnglishTablesInEitherLanguage)
{
    showWindow();
    const struct {
        const char* heading;
        int masks;
        const char* lastLine;
    } tables[] = {
        {"Class A", 8, "15\t255.254.0.0"},
        {"Class B", 8, "23\t255.255.254.0"},
        {"Class C", 7, "30\t255.255.255.252"},
    };
    for (const char* language : {ObjectNames::kEnglishButton, ObjectNames::kChineseButton}) {
        SCOPED_TRACE(language);
        click(language);
        m_messages.clear();
        click(ObjectNames::kCidrButton);
        ASSERT_EQ(m_messages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Every line ends in a line feed, so the last part of the split is empty.
            const QStringList lines = m_messages[i].split('\n');
            ASSERT_EQ(lines.size(), 2 + tables[i].masks + 1) << m_messages[i].toStdString();
            EXPECT_EQ(lines[0], tables[i].heading);
            EXPECT_EQ(lines[1], "CIDR\tNetwork mask");
            EXPECT_EQ(lines[lines.size() - 2], tables[i].lastLine);
            EXPECT_EQ(lines.last(), "");
        }
    }
}

// Without a system menu on this platform, a right click on the window offers the About entry.
TEST_F(MainWindowTest, AboutOpensFromTheWindowMenuAndChangesNothing)
{
    if (QGuiApplication::platformName() == "windows")
        GTEST_SKIP() << "the entry is in the system menu";
    showWindow();
    click(ObjectNames::kChineseButton);
    choose(ObjectNames::kPhoneCountBox, "3");
    setRow(2, "0912345678");
    const QStringList before = visibleState();

    QStringList entries;
    QStringList about;
    whenShown<QMenu>([&](QMenu* menu) {
        for (const QAction* action : menu->actions())
            entries << action->text();
        whenShown<AboutDialog>([&](AboutDialog* box) {
            about << box->windowTitle() << (box->isModal() ? "modal" : "modeless");
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    about << label->text();
            }
            EXPECT_EQ(box->parentWidget(), m_window.get());
            QTest::mouseClick(box->findChild<QPushButton*>(QLatin1String(ObjectNames::kOkButton)),
                              Qt::LeftButton);
        });
        QAction* entry = menu->actions().value(0);
        if (entry)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    // An empty spot in the top right-hand corner.
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {},
                      QPoint(m_window->width() - 4, 4));

    // The entry follows the window's language; the box itself has no Chinese texts.
    EXPECT_EQ(entries, QStringList{"關於 Quorvane(&A)…"});
    click(ObjectNames::kEnglishButton);
    ASSERT_EQ(m_window->actions().size(), 1);
    EXPECT_EQ(m_window->actions()[0]->text(), "&About Quorvane...");
    click(ObjectNames::kChineseButton);
    EXPECT_EQ(about,
              QStringList({"About Quorvane", "modal", "Quorvane, Version " QUORVANE_PROJECT_VERSION,
                           "Sets up 4G LTE SMS alarms."}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(visibleState(), before);
    EXPECT_TRUE(m_messages.isEmpty());
    expectIdle();
}

} // namespace
