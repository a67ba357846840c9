// The window's desktop habits, driven as a user drives them: what it remembers from one start to
// the next (language, recent files, the dialogs' folders), the files it is given (command line,
// drop), File → New Work Sheet…, and F1, which opens the user guide in the window's language.

#include "tests/small_disk.h"
#include "tests/window_driver.h"

#include "ui/app_settings.h"
#include "ui/desktop_opener.h"
#include "ui/file_dialogs.h"
#include "ui/load_numbers_dialog.h"
#include "ui/user_guide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <chrono>

using namespace quorvane;
using namespace std::chrono_literals;

namespace {

const QByteArray kSettings = R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 255,
  "phones": ["0912345678"],
  "network": { "mode": "dhcp" }
}
)";

const QByteArray kSheet = "label,phone1\r\nShop 1,0912345678\r\nShop 2,0987654321\r\n";

const QString kSettingsFilter = QStringLiteral("Quorvane settings (*.json);;All files (*)");

// The system's opener (the browser, the spreadsheet) is replaced by a list of what it was given.
class DesktopHabitsTest : public FileDialogWindowTest {
protected:
    void SetUp() override
    {
        FileDialogWindowTest::SetUp();
        DesktopOpener::setTestHook([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        DesktopOpener::setTestHook({});
        Messages::setConfirmHook({});
        FileDialogWindowTest::TearDown();
    }

    // A file in a folder of its own, whose name has Chinese and a space as installers' have.
    QString put(const QString& name, const QByteArray& bytes)
    {
        const QString folder = m_dir.filePath(QStringLiteral("台北 案場"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + '/' + name;
        putFile(path, bytes);
        return path;
    }

    // File → Open Recent, as the keyboard opens it; the entries' texts, the menu stays open.
    QMenu* openRecent()
    {
        fromMenu(Qt::Key_F, Qt::Key_E);
        auto* recent = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(recent && recent->objectName() == QLatin1String(ObjectNames::kOpenRecentMenu));
        return recent;
    }

    // A new start of the program: the window goes, the language is English again until the new
    // window reads what the last one kept.
    void restart()
    {
        m_window.reset();
        Translations::use(QString());
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        showWindow();
    }

    QList<QUrl> m_opened;
};

// The language, the recent files and each dialog's folder outlive the window; Open Recent lists
// the files newest first and opens them; a file gone since is taken off with a message.
TEST_F(DesktopHabitsTest, ASecondStartRemembersLanguageRecentFilesAndFolders)
{
    const QString settings = put(QStringLiteral("site.json"), kSettings);
    const QString sheet = put(QStringLiteral("shops.csv"), kSheet);
    showWindow();
    EXPECT_EQ(get<QPushButton>(ObjectNames::kSetConfigButton)->text(),
              QStringLiteral("Set Config"));
    click(ObjectNames::kChineseButton);
    m_nextPath = settings;
    shortcut(Qt::Key_O);
    m_nextPath = sheet;
    fromMenu(Qt::Key_F, Qt::Key_W); // Open Work Sheet…
    fromMenu(Qt::Key_F, Qt::Key_C); // Close Work Sheet
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();

    restart();
    EXPECT_EQ(get<QPushButton>(ObjectNames::kSetConfigButton)->text(), QStringLiteral("設定配置"));
    EXPECT_EQ(FileDialogs::startFolder(kSettingsFilter), QFileInfo(settings).absolutePath());
    QMenu* recent = openRecent();
    ASSERT_TRUE(recent);
    QStringList entries;
    for (QAction* entry : recent->actions())
        entries << entry->text();
    const QString folder = QDir::toNativeSeparators(QFileInfo(settings).absolutePath());
    EXPECT_EQ(entries,
              (QStringList{"&1 shops.csv   (" + folder + ")", "&2 site.json   (" + folder + ")",
                           QString(), QStringLiteral("清除清單(&C)")}));
    QTest::keyClick(recent, Qt::Key_2);
    EXPECT_TRUE(statusText().endsWith(QStringLiteral("已開啟設定檔 site.json。")))
        << statusText().toStdString();
    EXPECT_EQ(get<QLineEdit>(ObjectNames::kScreenOffEdit)->text(), QStringLiteral("255"));
    // Opened again, it is the newest.
    EXPECT_EQ(AppSettings::recentFiles().value(0), QFileInfo(settings).absoluteFilePath());

    ASSERT_TRUE(QFile::remove(sheet));
    recent = openRecent();
    ASSERT_TRUE(recent);
    QTest::keyClick(recent, Qt::Key_2); // shops.csv, now second
    EXPECT_EQ(m_messages,
              QStringList(QStringLiteral("找不到 shops.csv，已從最近開啟的檔案中移除。\n") +
                          QDir::toNativeSeparators(QFileInfo(sheet).absoluteFilePath())));
    EXPECT_EQ(AppSettings::recentFiles(), QStringList(QFileInfo(settings).absoluteFilePath()));

    // At most eight, each once.
    for (int i = 0; i < 10; ++i) {
        m_nextPath = put(QStringLiteral("site %1.json").arg(i), kSettings);
        shortcut(Qt::Key_S);
    }
    const QStringList kept = AppSettings::recentFiles();
    ASSERT_EQ(kept.size(), AppSettings::kMaxRecentFiles);
    EXPECT_EQ(QFileInfo(kept.first()).fileName(), QStringLiteral("site 9.json"));
    EXPECT_EQ(QFileInfo(kept.last()).fileName(), QStringLiteral("site 2.json"));
}

// quorvane FILE, and a file dropped on the window, open as the menu entries open them, told apart
// by what they hold; a file that is neither, or one given while the entry cannot be used, is
// refused with the menu's own message.
TEST_F(DesktopHabitsTest, FilesGivenAreOpenedAsTheMenusOpenThem)
{
    showWindow();
    // A settings file named .csv is still a settings file; a sheet named .json still a sheet.
    const QString settings = put(QStringLiteral("site.csv"), "\xEF\xBB\xBF\r\n" + kSettings);
    const QString sheet = put(QStringLiteral("shops.json"), kSheet);
    m_window->openFiles({settings});
    EXPECT_EQ(statusText(), QStringLiteral("Ready. Settings opened from site.csv."));
    EXPECT_EQ(get<QLineEdit>(ObjectNames::kScreenOffEdit)->text(), QStringLiteral("255"));

    // Dropped on the logo: the window takes it.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(sheet)});
    QWidget* logo = get(ObjectNames::kLogoLabel);
    const QPoint at = logo->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(statusText().contains(QStringLiteral("Work sheet opened from shops.json")))
        << statusText().toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    // With a sheet open, Open Settings cannot be used: nor can a settings file given.
    m_window->openFiles({settings});
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.takeFirst(),
              QStringLiteral("Cannot open site.csv now: “Open Settings” cannot be used while the "
                             "window waits for a device or a work sheet is open."));
    fromMenu(Qt::Key_F, Qt::Key_C); // Close Work Sheet

    // Neither: refused as the menus refuse it, word for word.
    const struct {
        const char* name;
        QByteArray bytes;
    } bad[] = {{"picture.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
               {"broken.json", "{ \"quorvane\": 1, "},
               {"folder.csv", {}}};
    for (const auto& file : bad) {
        SCOPED_TRACE(file.name);
        const QString path = file.bytes.isNull() ? m_dir.filePath(QLatin1String(file.name))
                                                 : put(QLatin1String(file.name), file.bytes);
        if (file.bytes.isNull()) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        m_window->openFiles({path});
        ASSERT_EQ(m_messages.size(), 1);
        m_nextPath = path;
        if (QByteArray(file.name).endsWith(".json"))
            shortcut(Qt::Key_O);
        else
            fromMenu(Qt::Key_F, Qt::Key_W);
        ASSERT_EQ(m_messages.size(), 2);
        EXPECT_EQ(m_messages[0], m_messages[1]);
        EXPECT_FALSE(m_messages[0].isEmpty());
        m_messages.clear();
    }
}

// File → New Work Sheet… writes every column's header and a row with the form's values, which
// quorvane-cli reads back without an error into the packet the form sends; then offers to open
// it, in Chinese too.
TEST_F(DesktopHabitsTest, NewWorkSheetHoldsTheFormAndIsReadBack)
{
    showWindow();
    setRow(0, QStringLiteral("0912345678"));
    setRow(1, QStringLiteral("0987 65 43"));
    choose(ObjectNames::kPhoneCountBox, QStringLiteral("2"));
    choose(ObjectNames::kAddressModeBox, QStringLiteral("Static IP"));
    type(ObjectNames::kIpField, QStringLiteral("192.168.1.31"));
    type(ObjectNames::kGatewayField, QStringLiteral("192.168.1.1"));
    m_nextPath = m_dir.filePath(QStringLiteral("form.json"));
    shortcut(Qt::Key_S);
    const QString form = m_nextPath;

    click(ObjectNames::kChineseButton);
    QStringList asked;
    Messages::setConfirmHook([&asked](const QString& text) {
        asked << text;
        return true;
    });
    m_nextPath = m_dir.filePath(QStringLiteral("新設定表.csv"));
    fromMenu(Qt::Key_F, Qt::Key_N);
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(asked,
              QStringList(QStringLiteral("新的設備設定表 新設定表.csv 已儲存，每個設定各占一欄，"
                                         "並附一列範例。\n要現在開啟嗎？")));
    EXPECT_EQ(m_opened, QList<QUrl>{QUrl::fromLocalFile(m_nextPath)});
    EXPECT_EQ(AppSettings::recentFiles().value(0), QFileInfo(m_nextPath).absoluteFilePath());

    QFile file(m_nextPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header quorvane-cli sheet-template writes, whose columns the manual page lists.
    QProcess cli;
    cli.start(QStringLiteral(QUORVANE_CLI), {"sheet-template"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QByteArray header = cli.readAllStandardOutput().split('\n').value(0);
    EXPECT_TRUE(header.startsWith("\xEF\xBB\xBFlabel,phone1,")) << header.toStdString();
    EXPECT_EQ(bytes.split('\n').value(0), header);
    EXPECT_TRUE(bytes.split('\n').value(1).startsWith("分店 1,0912345678,0987 65 43,,,,static,"))
        << bytes.toStdString();

    auto packets = [](const QStringList& arguments) {
        QProcess show;
        show.start(QStringLiteral(QUORVANE_CLI), QStringList{"show"} + arguments);
        EXPECT_TRUE(show.waitForFinished(30000));
        EXPECT_EQ(show.exitCode(), 0) << show.readAllStandardError().toStdString();
        EXPECT_TRUE(show.readAllStandardError().isEmpty());
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{190}\r?$"),
                                            QRegularExpression::MultilineOption);
        QStringList found;
        for (auto it = hex.globalMatch(QString::fromUtf8(show.readAllStandardOutput()));
             it.hasNext();)
            found << it.next().captured(0).trimmed();
        return found;
    };
    const QStringList fromForm = packets({form});
    ASSERT_EQ(fromForm.size(), 1);
    // On top of a DHCP profile with other numbers: every value comes from the sheet's row.
    putFile(m_dir.filePath("other.json"), kSettings);
    EXPECT_EQ(packets({m_dir.filePath("other.json"), "--sheet", m_nextPath}), fromForm);
}

// F1 opens the guide in the window's language, from the window, from the Help menu and from a
// dialog; the page is the one the build made, where the installed program finds it.
TEST_F(DesktopHabitsTest, F1OpensTheUserGuideInTheWindowsLanguage)
{
    showWindow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(m_opened.size(), 1);
    const QString english = m_opened[0].toLocalFile();
    EXPECT_TRUE(english.endsWith(QLatin1String("/user-guide.html"))) << english.toStdString();
    EXPECT_TRUE(QFileInfo(english).isFile()) << english.toStdString();
    EXPECT_EQ(english, UserGuide::pagePath(QString()));

    click(ObjectNames::kChineseButton);
    fromMenu(Qt::Key_H, Qt::Key_U); // Help → User Guide
    whenShown<LoadNumbersDialog>([](LoadNumbersDialog* dialog) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                        Qt::Key_F1);
        dialog->reject();
    });
    click(ObjectNames::kLoadNumbersButton);
    ASSERT_EQ(m_opened.size(), 3);
    for (int i = 1; i < 3; ++i) {
        const QString chinese = m_opened[i].toLocalFile();
        EXPECT_TRUE(chinese.endsWith(QLatin1String("/user-guide.zh_TW.html"))) << i;
        EXPECT_TRUE(QFileInfo(chinese).isFile()) << chinese.toStdString();
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

// Every entry of every menu has a mnemonic of its own in its menu, in both languages.
TEST_F(DesktopHabitsTest, EveryMenuEntryHasAMnemonicOfItsOwn)
{
    AppSettings::addRecentFile(m_dir.filePath(QStringLiteral("a.json")));
    AppSettings::addRecentFile(m_dir.filePath(QStringLiteral("b & c.csv")));
    showWindow();
    for (const char* language : {ObjectNames::kEnglishButton, ObjectNames::kChineseButton}) {
        SCOPED_TRACE(language);
        click(language);
        QList<QMenu*> menus = m_window->findChildren<QMenu*>();
        ASSERT_GE(menus.size(), 3);
        for (QMenu* menu : menus) {
            emit menu->aboutToShow(); // Open Recent fills itself as it opens
            SCOPED_TRACE(menu->title().toStdString());
            QStringList keys;
            for (const QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
                const QRegularExpressionMatch match =
                    mnemonic.match(QString(entry->text()).remove(QStringLiteral("&&")));
                if (!entry->isEnabled() && entry->menu() == nullptr && !match.hasMatch() &&
                    menu->objectName() == QLatin1String(ObjectNames::kOpenRecentMenu))
                    continue; // "No files yet"
                ASSERT_TRUE(match.hasMatch()) << entry->text().toStdString();
                const QString key = match.captured(1).toUpper();
                EXPECT_FALSE(keys.contains(key)) << entry->text().toStdString();
                keys << key;
            }
        }
    }
}

} // namespace
