// Every file the programs write: only regular files are replaced or added to, nothing counts as
// saved before every byte is on disk, and the old file survives any failure.

#include "provisioning/log_file.h"
#include "provisioning/save_file.h"
#include "tests/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace quorvane;

namespace {

const QByteArray kHeader = "time,device\r\n";

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                               QDir::NoDotAndDotDot);
}

#ifdef Q_OS_UNIX
// Things that are not regular files, each at a path of the folder, and what the path names.
struct NotAFile {
    QString name;
    PathKind kind;
};

std::vector<NotAFile> makeNotFiles(const QTemporaryDir& dir, const QString& victim)
{
    const auto at = [&dir](const char* name) {
        return QFile::encodeName(dir.filePath(name));
    };
    std::vector<NotAFile> made;
    if (::symlink(QFile::encodeName(victim).constData(), at("link.csv").constData()) == 0)
        made.push_back({"link.csv", PathKind::SymbolicLink});
    if (::symlink("nowhere/new.csv", at("dangling.csv").constData()) == 0)
        made.push_back({"dangling.csv", PathKind::SymbolicLink});
    if (::mkfifo(at("fifo.csv").constData(), 0600) == 0)
        made.push_back({"fifo.csv", PathKind::Fifo});
    if (QDir(dir.path()).mkdir("folder.csv"))
        made.push_back({"folder.csv", PathKind::Folder});
    // A device like /dev/null, made here where the test may (as root).
    if (::mknod(at("null.csv").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        made.push_back({"null.csv", PathKind::Device});
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = at("socket.csv");
    if (listener >= 0 && socketPath.size() < int(sizeof address.sun_path)) {
        std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            made.push_back({"socket.csv", PathKind::Socket});
    }
    if (listener >= 0)
        ::close(listener);
    return made;
}

TEST(SaveFileTest, WritesNothingToWhatIsNotARegularFile)
{
    QTemporaryDir victimDir;
    const QString victim = victimDir.filePath("important.txt");
    putFile(victim, "important");
    QTemporaryDir dir;
    const std::vector<NotAFile> notFiles = makeNotFiles(dir, victim);
    ASSERT_GE(notFiles.size(), 4u);
    const QStringList before = entries(dir.path());
    for (const NotAFile& notFile : notFiles) {
        SCOPED_TRACE(notFile.name.toStdString());
        const QString path = dir.filePath(notFile.name);
        SaveFile replaced(path);
        EXPECT_FALSE(replaced.replace("new contents", false));
        EXPECT_EQ(replaced.error().kind, notFile.kind);
        EXPECT_EQ(replaced.error().text(),
                  QStringLiteral("it is %1, not a regular file").arg(pathKindName(notFile.kind)));
        LogFile appended(path);
        EXPECT_FALSE(appended.open(kHeader));
        EXPECT_EQ(appended.error().kind, notFile.kind);
        EXPECT_FALSE(appended.append("row\r\n"));
        EXPECT_EQ(kindOfPath(path), notFile.kind);
    }
    EXPECT_EQ(fileContents(victim), "important");
    EXPECT_EQ(entries(victimDir.path()), QStringList{"important.txt"});
    EXPECT_EQ(entries(dir.path()), before);
}

TEST(SaveFileTest, FoldersOnTheWayMayBeSymbolicLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_EQ(::symlink("real", QFile::encodeName(dir.filePath("linked")).constData()), 0);
    SaveFile file(dir.filePath("linked/log.csv"));
    ASSERT_TRUE(file.replace("contents", false)) << file.error().text().toStdString();
    EXPECT_EQ(fileContents(dir.filePath("real/log.csv")), "contents");
    LogFile appended(dir.filePath("linked/log.csv"));
    EXPECT_FALSE(appended.open(kHeader)); // "contents" is no session log
    EXPECT_TRUE(appended.otherContent());
}
#endif

TEST(SaveFileTest, ReplacesARegularFileOrLeavesItWhenTheFolderIsMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    putFile(path, "old");
    SaveFile file(path);
    ASSERT_TRUE(file.replace("new", true)) << file.error().text().toStdString();
    EXPECT_EQ(fileContents(path), "new");
#ifndef Q_OS_WIN // Windows keeps access in the folder's access list, not in these bits
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
#endif

    SaveFile nowhere(dir.filePath("no/such/folder/file.csv"));
    EXPECT_FALSE(nowhere.replace("x", false));
    EXPECT_FALSE(nowhere.error().refusedForKind());
    // The system's own words: Windows says it in its own way and language.
    QFile missing(dir.filePath("no/such/folder/file.csv"));
    EXPECT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_TRUE(nowhere.error().text().contains(missing.errorString()))
        << nowhere.error().text().toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList{"settings.json"});
}

// Adds to a log of the same kind, or starts one; never touches a file that holds anything else.
TEST(SaveFileTest, AppendsToALogWithTheSameHeaderOnly)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray before; // empty name: the file does not exist
        bool exists;
        QByteArray after; // empty: refused, the file unchanged
    } cases[] = {
        {"missing.csv", "", false, kHeader + "row\r\n"},
        {"empty.csv", "", true, kHeader + "row\r\n"},
        {"earlier.csv", kHeader + "earlier\r\n", true, kHeader + "earlier\r\nrow\r\n"},
        // A row cut short by a crash is ended before the next one.
        {"cut.csv", kHeader + "earl", true, kHeader + "earl\r\nrow\r\n"},
        {"header-only.csv", kHeader, true, kHeader + "row\r\n"},
        {"other.csv", "time,device,extra\r\nrow\r\n", true, ""},
        {"profile.json", "{ \"quorvane\": 1 }\n", true, ""},
        {"half-header.csv", "time,dev", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (c.exists)
            putFile(path, c.before);
        LogFile file(path);
        const bool opened = file.open(kHeader);
        EXPECT_EQ(opened, !c.after.isEmpty()) << file.error().text().toStdString();
        if (!opened) {
            EXPECT_TRUE(file.otherContent());
            EXPECT_EQ(fileContents(path), c.before);
            continue;
        }
        EXPECT_TRUE(file.append("row\r\n")) << file.error().text().toStdString();
        EXPECT_EQ(fileContents(path), c.after); // on disk at once, the file still open
    }
}

// A full disk: the old file stays whole and the reason is the system's, in words. The content is
// small enough to stay in a buffer until flushed, where a full disk used to pass unnoticed.
TEST(SaveFileTest, AFullDiskKeepsTheOldFileAndSaysWhy)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "no small disk to fill and no file size limit for a test on Windows";
#endif
    SmallDisk disk;
    QTemporaryDir dir;
    const auto path = [&](const QString& name) {
        return disk.mounted() ? disk.filePath(name) : dir.filePath(name);
    };
    // A log of exactly one block: the next byte needs a block the disk no longer has.
    const QByteArray log = kHeader + QByteArray(4096 - kHeader.size() - 2, 'x') + "\r\n";
    putFile(path("log.csv"), log);
    putFile(path("settings.json"), "old settings");
    const char* expected = "File too large";
    std::unique_ptr<FileSizeLimit> limit;
    if (disk.mounted()) {
        disk.fill();
        expected = "No space left on device";
    } else {
        limit = std::make_unique<FileSizeLimit>(8); // less than any of the contents below
    }
    for (const QByteArray& content : {QByteArray("new settings"), QByteArray(100000, 's')}) {
        SCOPED_TRACE(content.size());
        SaveFile settings(path("settings.json"));
        EXPECT_FALSE(settings.replace(content, true));
        EXPECT_TRUE(settings.error().text().contains(expected))
            << settings.error().text().toStdString();
        EXPECT_EQ(fileContents(path("settings.json")), "old settings");
    }
    LogFile appended(path("log.csv"));
    ASSERT_TRUE(appended.open(kHeader)) << appended.error().text().toStdString();
    EXPECT_FALSE(appended.append("a row\r\n"));
    EXPECT_TRUE(appended.error().text().contains(expected))
        << appended.error().text().toStdString();
    limit.reset();
    EXPECT_EQ(fileContents(path("log.csv")), log);
    QStringList left = entries(disk.mounted() ? disk.filePath("") : dir.path());
    left.removeAll(".filler");
    EXPECT_EQ(left, (QStringList{"log.csv", "settings.json"}));
}

// A short write (here: a file size limit a few bytes past the end) leaves no part of the row, and
// a new log that cannot take its header leaves no empty file behind.
TEST(SaveFileTest, AFailedAppendLeavesTheLogAsItWas)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "no file size limit for a test on Windows";
#else
    QTemporaryDir dir;
    const QByteArray log = kHeader + "2026-12-14T22:15:09+00:00,127.0.0.2\r\n";
    putFile(dir.filePath("log.csv"), log);
    {
        const FileSizeLimit limit(log.size() + 10);
        LogFile appended(dir.filePath("log.csv"));
        ASSERT_TRUE(appended.open(kHeader)) << appended.error().text().toStdString();
        EXPECT_FALSE(appended.append("2026-12-14T22:15:10+00:00,127.0.0.3\r\n"));
        EXPECT_TRUE(appended.error().text().contains("File too large"))
            << appended.error().text().toStdString();
        LogFile created(dir.filePath("new.csv"));
        const FileSizeLimit none(4);
        EXPECT_FALSE(created.open(kHeader));
    }
    EXPECT_EQ(fileContents(dir.filePath("log.csv")), log);
    EXPECT_EQ(entries(dir.path()), QStringList{"log.csv"});
#endif
}

// Two runs starting the same new log at once: one header, then both rows.
TEST(SaveFileTest, TwoWritersOfANewLogWriteOneHeader)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the log takes no lock on Windows";
#endif
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        std::atomic<int> ready{0};
        const auto writer = [&](const QByteArray& row) {
            LogFile log(path);
            ++ready;
            while (ready < 2) {
            }
            EXPECT_TRUE(log.open(kHeader)) << log.error().text().toStdString();
            EXPECT_TRUE(log.append(row));
        };
        std::thread a(writer, "a\r\n"), b(writer, "b\r\n");
        a.join();
        b.join();
        const QByteArray content = fileContents(path);
        EXPECT_TRUE(content == kHeader + "a\r\nb\r\n" || content == kHeader + "b\r\na\r\n")
            << content.toStdString();
    }
}

// A log of an earlier version is rewritten once under today's header, each record given today's
// columns empty and keeping its bytes, before a row is added: no value is dropped and no row is
// written with fewer columns. A header Excel quoted is today's too.
TEST(SaveFileTest, ALogOfAnEarlierVersionIsRewrittenUnderTodaysHeader)
{
    const QByteArray today = "\xEF\xBB\xBFtime,device,label\r\n";
    const QList<QByteArray> older{"time,device\r\n"};
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after; // after one row is added
    } cases[] = {
        {"older", "time,device\r\nt1,d1\r\nt2,\"a,\r\nb\"\n\r\nt3,d3",
         today + "t1,d1,\r\nt2,\"a,\r\nb\",\r\n\r\nt3,d3,\r\nrow\r\n"},
        {"older, saved again by Excel", "\xEF\xBB\xBF\"time\",\"device\"\r\nt1,d1\r\n",
         today + "t1,d1,\r\nrow\r\n"},
        {"older, header only", "time,device\n", today + "row\r\n"},
        {"today's, quoted by Excel", "\"time\",\"device\",\"label\"\r\nt1,d1,A\r\n",
         "\"time\",\"device\",\"label\"\r\nt1,d1,A\r\nrow\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        putFile(path, c.before);
        LogFile file(path);
        ASSERT_TRUE(file.open(today, older)) << file.error().text().toStdString();
        EXPECT_EQ(file.headerFound(), 0);
        EXPECT_EQ(file.rewritten(), c.after.startsWith(today)) << c.name;
        EXPECT_TRUE(file.append("row\r\n"));
        EXPECT_EQ(fileContents(path), c.after);
        EXPECT_EQ(entries(dir.path()), QStringList{"log.csv"});
    }
}

// Two runs continuing the same older log at once: it is rewritten once, and both rows are in it.
TEST(SaveFileTest, TwoWritersOfAnOlderLogRewriteItOnce)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the log takes no lock on Windows";
#endif
    const QByteArray today = "time,device,label\r\n";
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        putFile(path, "time,device\r\nt1,d1\r\n");
        std::atomic<int> ready{0};
        const auto writer = [&](const QByteArray& row) {
            LogFile log(path);
            ++ready;
            while (ready < 2) {
            }
            ASSERT_TRUE(log.open(today, {"time,device\r\n"})) << log.error().text().toStdString();
            EXPECT_TRUE(log.append(row));
        };
        std::thread a(writer, "a,1,A\r\n"), b(writer, "b,2,B\r\n");
        a.join();
        b.join();
        const QByteArray content = fileContents(path);
        const QByteArray start = today + "t1,d1,\r\n";
        EXPECT_TRUE(content == start + "a,1,A\r\nb,2,B\r\n" ||
                    content == start + "b,2,B\r\na,1,A\r\n")
            << content.toStdString();
    }
}

// A log in another encoding is refused untouched, with how to save it as UTF-8: rows in UTF-8 would
// make it a file that is neither.
TEST(SaveFileTest, ALogInAnotherEncodingIsRefused)
{
    const QByteArray today = "time,device,label\r\n";
    static const char utf16[] = "\xFF\xFEt\0i\0m\0e\0,\0d\0\r\0\n\0";
    const struct {
        const char* name;
        QByteArray before;
        LogFile::Refusal refusal;
        const char* says;
    } cases[] = {
        {"Big5, as Excel saves CSV on a Chinese Windows",
         today + "t1,d1,\xAB\x6E\xB4\xE4\xA9\xB1\r\n", LogFile::Refusal::NotUtf8,
         "it is not UTF-8 text"},
        {"UTF-16", QByteArray(utf16, sizeof(utf16) - 1), LogFile::Refusal::Utf16,
         "it is UTF-16 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        putFile(path, c.before);
        LogFile file(path);
        EXPECT_FALSE(file.open(today, {"time,device\r\n"}));
        EXPECT_EQ(file.refusal(), c.refusal);
        EXPECT_FALSE(file.otherContent());
        EXPECT_TRUE(file.error().text().startsWith(c.says)) << file.error().text().toStdString();
        EXPECT_TRUE(file.error().text().contains("save it as \"CSV UTF-8\""));
        EXPECT_EQ(fileContents(path), c.before);
    }
}

// However large a log, all of it is checked before anything is added, and all of it is read: a
// piece at a time, each of whole lines (or of whole characters, in a line longer than a piece), so
// that memory stays bounded.
TEST(SaveFileTest, ALargeLogIsCheckedAndReadWhole)
{
    const QByteArray today = "time,device,label\r\n";
    const qsizetype piece = LogFile::kChunkSize;
    QByteArray rows;
    while (rows.size() < 3 * piece)
        rows += "t1,d1,南港店\r\n";
    // 1.5 pieces of three-byte characters: a piece ends inside one.
    const QByteArray longCell = QByteArray("南").repeated(piece / 2);
    const QByteArray big5 = "\xAB\x6E\xB4\xE4\xA9\xB1"; // 南港店
    const struct {
        const char* name;
        QByteArray before;
        bool accepted;
    } cases[] = {
        {"UTF-8", today + rows + "t2,d2," + longCell + "\r\n" + rows, true},
        {"Big5 in the first row", today + "t3,d3," + big5 + "\r\n" + rows + rows, false},
        {"Big5 inside a long line", today + rows + "t2,d2," + longCell + big5 + longCell + "\r\n",
         false},
        {"a character cut short at the end", today + rows + "t4,\xE5\x8D", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        putFile(path, c.before);
        LogFile file(path);
        QByteArray read;
        qsizetype largest = 0;
        const bool opened = file.open(today, {}, [&](std::string_view lines) {
            read.append(lines.data(), static_cast<qsizetype>(lines.size()));
            largest = std::max<qsizetype>(largest, static_cast<qsizetype>(lines.size()));
        });
        EXPECT_EQ(opened, c.accepted) << file.error().text().toStdString();
        EXPECT_LE(largest, 2 * piece);
        if (!c.accepted) {
            EXPECT_EQ(file.refusal(), LogFile::Refusal::NotUtf8);
            EXPECT_EQ(fileContents(path), c.before);
            continue;
        }
        EXPECT_TRUE(read == c.before); // every byte, in order
        EXPECT_TRUE(file.append("row\r\n"));
        EXPECT_TRUE(fileContents(path) == c.before + "row\r\n");
    }
}

#ifdef Q_OS_UNIX
// A symbolic link put at the name between the check and the write is replaced by the new file;
// what it points to is never written.
TEST(SaveFileTest, ALinkPutThereAfterTheCheckIsReplacedNotFollowed)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim.txt");
    const QString path = dir.filePath("settings.json");
    putFile(victim, "precious");
    putFile(path, "old settings");
    SaveFile::setAfterCheckHook([&] {
        QFile::remove(path);
        ASSERT_EQ(
            ::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()),
            0);
    });
    SaveFile file(path);
    const bool saved = file.replace("new settings", true);
    SaveFile::setAfterCheckHook({});
    EXPECT_TRUE(saved) << file.error().text().toStdString();
    EXPECT_EQ(fileContents(victim), "precious");
    EXPECT_EQ(kindOfPath(path), PathKind::RegularFile);
    EXPECT_EQ(fileContents(path), "new settings");
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(entries(dir.path()), (QStringList{"settings.json", "victim.txt"}));
}
#endif

} // namespace
