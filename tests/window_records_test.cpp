// The window's records: files it saves or opens, the session log it keeps, and quitting with
// devices the saved log does not hold.

#include "tests/in_chinese.h"
#include "tests/small_disk.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "ui/app_settings.h"

#include "ui/file_dialogs.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quorvane;

using namespace std::chrono_literals;

namespace {

// The window with 20 ms seconds; its file dialogs answer m_nextPath, its question m_answer.
class WindowRecordsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        ASSERT_TRUE(m_dir.isValid());
        FileDialogs::setTestHook([this](FileDialogs::Purpose, const QString&) {
            ++m_fileDialogs;
            return m_nextPath;
        });
        Messages::setQuestionHook([this](const QString& text) {
            m_questions << text;
            return m_answer;
        });
    }
    void TearDown() override
    {
        Messages::setQuestionHook({});
        FileDialogs::setTestHook({});
        MainWindowTest::TearDown();
    }

    QString pathTo(const QString& name) { return m_dir.filePath(name); }

    // Announces from device, again every 10 ms as the device does, until the window answers.
    void configure(const char* device)
    {
        QUdpSocket socket;
        ASSERT_TRUE(socket.bind(QHostAddress(QString::fromLatin1(device)), 0));
        QSignalSpy replied(&socket, &QUdpSocket::readyRead);
        const quint16 port = waitingPort();
        QElapsedTimer waited;
        waited.start();
        do
            socket.writeDatagram(QByteArray("\x02", 1), QHostAddress::LocalHost, port);
        while (!replied.wait(10) && !waited.hasExpired(5000));
        ASSERT_FALSE(replied.isEmpty()) << device;
    }

    // One device configured with Set Config, its success message dismissed.
    void configureOne(const char* device = "127.0.0.2")
    {
        click(ObjectNames::kSetConfigButton);
        configure(device);
        ASSERT_EQ_SOON(m_messages.size(), 1);
        m_messages.clear();
    }

    QString statusText() { return get<QLabel>(ObjectNames::kStatusLine)->text(); }

    QTemporaryDir m_dir;
    QString m_nextPath;
    int m_fileDialogs = 0;
    QStringList m_questions;
    Messages::Answer m_answer = Messages::Answer::Cancel;
};

// Ctrl+Q or the window's close button with devices the saved log does not hold asks as an
// editor does; nothing is saved without the user's word, and Cancel keeps everything.
TEST_F(WindowRecordsTest, QuittingWithUnsavedDevicesAsksFirst)
{
    const struct {
        const char* name;
        Messages::Answer answer;
        const char* path; // what the file dialog answers; empty: cancelled
        bool byKey;       // Ctrl+Q, else the close button
        bool closes;
    } cases[] = {
        {"cancel", Messages::Answer::Cancel, "log.csv", true, false},
        {"discard", Messages::Answer::Discard, "log.csv", false, true},
        {"save", Messages::Answer::Save, "log.csv", true, true},
        {"save, dialog cancelled", Messages::Answer::Save, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        showWindow();
        QFile::remove(pathTo("log.csv"));
        configureOne();
        m_questions.clear();
        m_fileDialogs = 0;
        m_answer = c.answer;
        m_nextPath = *c.path ? pathTo(c.path) : QString();
        if (c.byKey)
            shortcut(Qt::Key_Q);
        else
            m_window->close();
        EXPECT_EQ(m_questions,
                  QStringList{"The session log holds 1 device configured since it was last saved. "
                              "Save the session log before quitting?"});
        EXPECT_EQ(m_window->isVisible(), !c.closes);
        const bool saved = c.answer == Messages::Answer::Save && *c.path;
        EXPECT_EQ(m_fileDialogs, c.answer == Messages::Answer::Save ? 1 : 0);
        EXPECT_EQ(QFile::exists(pathTo("log.csv")), saved);
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    }
}

TEST_F(WindowRecordsTest, QuittingAsksNothingWhenEveryDeviceIsSaved)
{
    showWindow();
    shortcut(Qt::Key_Q); // nothing configured
    EXPECT_TRUE(m_questions.isEmpty());
    EXPECT_FALSE(m_window->isVisible());

    m_window = std::make_unique<MainWindow>(m_port, 20ms);
    showWindow();
    configureOne();
    m_nextPath = pathTo("log.csv");
    menuEntry("Save Session Log…")->trigger();
    EXPECT_TRUE(statusText().endsWith("\nSession log saved to log.csv."))
        << statusText().toStdString();
    click(ObjectNames::kChineseButton);
    EXPECT_TRUE(statusText().endsWith("\n工作記錄已儲存到 log.csv。"))
        << statusText().toStdString();
    shortcut(Qt::Key_Q);
    EXPECT_TRUE(m_questions.isEmpty());
    EXPECT_FALSE(m_window->isVisible());
}

#ifdef Q_OS_UNIX
// A named pipe would keep the window waiting for a writer; it, and anything else that is not a
// regular file, is refused at once. Should the window wait after all, a writer comes after five
// seconds, so the test fails instead of hanging.
TEST_F(WindowRecordsTest, OpensRegularFilesOnly)
{
    showWindow();
    const QString fifo = pathTo("fifo.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.json"));
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (finished.wait_for(lock, 5s, [&done] { return done; }))
            return;
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    const QStringList before = visibleState();
    const std::pair<QString, QString> cases[] = {
        {fifo, "It is a named pipe (FIFO), not a regular file."},
        {pathTo("folder.json"), "It is a folder, not a regular file."},
        {"/dev/null", "It is a device (a special file of the system), not a regular file."},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path.toStdString());
        m_nextPath = path;
        m_messages.clear();
        shortcut(Qt::Key_O);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0], QStringLiteral("Cannot open the settings in %1:\n%2\nNothing was "
                                                "changed.")
                                     .arg(QFileInfo(path).fileName(), says));
        EXPECT_EQ(visibleState(), before);
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
}

// A settings file is saved whole or not at all: a link, a pipe or a full disk leaves what was
// there, and the status line never says saved.
TEST_F(WindowRecordsTest, SettingsThatCannotBeSavedLeaveEverythingAsItWas)
{
    showWindow();
    QTemporaryDir victimDir;
    const QString victim = victimDir.filePath("important.txt");
    putFile(victim, "important");
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                        QFile::encodeName(pathTo("link.json")).constData()),
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathTo("fifo.json")).constData(), 0600), 0);
    const std::pair<QString, QString> refused[] = {
        {pathTo("link.json"), "Cannot save link.json:\nIt is a symbolic link, not a regular file. "
                              "Nothing was written to it."},
        {pathTo("fifo.json"), "Cannot save fifo.json:\nIt is a named pipe (FIFO), not a regular "
                              "file. Nothing was written to it."},
    };
    for (const auto& [path, says] : refused) {
        SCOPED_TRACE(path.toStdString());
        m_nextPath = path;
        m_messages.clear();
        shortcut(Qt::Key_S);
        EXPECT_EQ(m_messages, QStringList{says});
        EXPECT_EQ(statusText(), "Ready.");
    }
    EXPECT_EQ(fileContents(victim), "important");
    EXPECT_TRUE(QFileInfo(pathTo("link.json")).isSymLink());

    SmallDisk disk;
    const QString saved = disk.mounted() ? disk.filePath("saved.json") : pathTo("saved.json");
    putFile(saved, "old settings");
    std::unique_ptr<FileSizeLimit> limit;
    if (disk.mounted())
        disk.fill();
    else
        limit = std::make_unique<FileSizeLimit>(8);
    m_nextPath = saved;
    m_messages.clear();
    shortcut(Qt::Key_S);
    limit.reset();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("Cannot save saved.json:\n"));
    EXPECT_TRUE(
        m_messages[0].contains(disk.mounted() ? "No space left on device" : "File too large"))
        << m_messages[0].toStdString();
    EXPECT_TRUE(m_messages[0].endsWith("\nThe file that was there is unchanged."));
    EXPECT_EQ(fileContents(saved), "old settings");
    EXPECT_EQ(statusText(), "Ready.");

    // In Chinese the reason is introduced once, and what the path names is not called a reason.
    if (disk.mounted())
        disk.fill();
    else
        limit = std::make_unique<FileSizeLimit>(8);
    const InChinese chinese;
    const std::pair<QString, QString> inChinese[] = {
        {pathTo("fifo.json"),
         "無法儲存 fifo.json：\n這是「具名管道 (FIFO)」，不是一般檔案，未寫入任何內容。"},
        {saved, "無法儲存 saved.json：\n原因："},
    };
    for (const auto& [path, starts] : inChinese) {
        SCOPED_TRACE(path.toStdString());
        m_nextPath = path;
        m_messages.clear();
        shortcut(Qt::Key_S);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(starts)) << m_messages[0].toStdString();
        EXPECT_EQ(m_messages[0].count(QStringLiteral("原因：")), path == saved ? 1 : 0)
            << m_messages[0].toStdString();
    }
    limit.reset();
    EXPECT_EQ(fileContents(saved), "old settings");
}
#endif

// The open Session Log window takes each new device as one more row, and shows every column
// whole.
TEST_F(WindowRecordsTest, OpenSessionLogGrowsARowPerDevice)
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "on Windows the offscreen platform lacks the system's dialog font; this "
                        "check runs on the windows platform";
#endif
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    showWindow();
    QTest::mouseClick(get(ObjectNames::kSeveralDevicesCheck), Qt::LeftButton);
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "10.0.0.10"); // the test screen is 800 pixels wide
    type(ObjectNames::kGatewayField, "10.0.0.1");
    menuEntry("Session Log")->trigger();
    auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow);
    ASSERT_TRUE(log);
    auto* table = log->findChild<QTableView*>();
    ASSERT_TRUE(table);
    QSignalSpy inserted(table->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(table->model(), &QAbstractItemModel::modelReset);
    click(ObjectNames::kSetConfigButton);
    for (const char* device : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        configure(device);
    ASSERT_EQ_SOON(table->model()->rowCount(), 3);
    EXPECT_EQ(inserted.size(), 3);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(table->model()->index(2, 4).data().toString(), "127.0.0.4");
    click(ObjectNames::kStopButton);

    const int last = table->model()->columnCount() - 1;
    EXPECT_EQ(table->model()->headerData(last, Qt::Horizontal).toString(), "Result");
    // Without a work sheet or hardware addresses their columns stay hidden.
    for (const int column : {1, 2, 3, 5})
        EXPECT_TRUE(table->isColumnHidden(column)) << column;
    for (int column = 0; column <= last; ++column) {
        SCOPED_TRACE(column);
        if (table->isColumnHidden(column))
            continue;
        EXPECT_GE(table->columnWidth(column), table->horizontalHeader()->sectionSizeHint(column));
        EXPECT_GE(table->columnWidth(column),
                  static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column));
    }
    // Once the window has been laid out at its new width.
    const auto rightEdge = [table, last] {
        return table->columnViewportPosition(last) + table->columnWidth(last);
    };
    (void)QTest::qWaitFor([&] { return rightEdge() <= table->viewport()->width(); }, 5000);
    EXPECT_LE(rightEdge(), table->viewport()->width());
}

} // namespace

namespace {

// Saving or opening settings after a send adds the file to the status line; the send's summary,
// what the installer has just done, stays.
TEST_F(WindowRecordsTest, SettingsFileKeepsTheSummaryOfTheLastSend)
{
    showWindow();
    configureOne();
    const QString summary = statusText();
    // Wine names every loopback source 127.0.0.1.
    ASSERT_TRUE(summary.startsWith("Configured the device at 127.0.0.")) << summary.toStdString();
    m_nextPath = pathTo("after.json");
    shortcut(Qt::Key_S);
    EXPECT_EQ(statusText(), summary + "\nSettings saved to after.json.");
    shortcut(Qt::Key_O);
    EXPECT_EQ(statusText(), summary + "\nSettings opened from after.json.");
    click(ObjectNames::kChineseButton);
    EXPECT_TRUE(statusText().endsWith("\n已開啟設定檔 after.json。")) << statusText().toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

} // namespace

// Each kind of file dialog opens where its last file was chosen, remembered between starts, and
// never in the folder the program was started in (on Windows its install folder, which a standard
// user cannot write to).
TEST(FileDialogsTest, EachKindOpensWhereItsLastFileWasChosen)
{
    QTemporaryDir dir;
    AppSettings::setTestFile(dir.filePath("settings.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("客戶 台北"));
    const QString folder = dir.filePath("客戶 台北");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = QDir(documents).exists() ? documents : QDir::homePath();
    const QString settings = QStringLiteral("Quorvane settings (*.json);;All files (*)");
    const QString sheets = QStringLiteral("CSV files (*.csv);;All files (*)");
    QString answer = folder + "/設定 1.json";
    FileDialogs::setTestHook([&answer](FileDialogs::Purpose, const QString&) { return answer; });

    EXPECT_NE(FileDialogs::startFolder(settings), QDir::currentPath());
    EXPECT_EQ(FileDialogs::startFolder(settings), fallback);
    FileDialogs::openFile(nullptr, "Open", settings);
    EXPECT_EQ(FileDialogs::startFolder(settings), folder);
    EXPECT_EQ(FileDialogs::startFolder(sheets), fallback); // another kind keeps its own
    answer.clear();                                        // cancelled: the folder stays
    FileDialogs::saveFile(nullptr, "Save", "quorvane-settings.json", settings);
    EXPECT_EQ(FileDialogs::startFolder(settings), folder);
    // Kept in the settings, for the next start.
    EXPECT_EQ(AppSettings::folder("json"), folder);
    // A folder that is gone since: back to Documents, or home where there is none.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(FileDialogs::startFolder(settings), fallback);
    FileDialogs::setTestHook({});
    AppSettings::setTestFile({});
}
