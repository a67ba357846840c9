// Settings files on disk: read whole or refused, written atomically, owner-only.

#include "provisioning/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A valid profile. The tests below derive the oversized and the refused files from it, and its
// length decides how much padding they get.
const QByteArray kProfile = R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 60,
  "phones": ["0912345678"],
  "network": { "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.1" }
}
)";

// Gives a marker text when the file cannot be opened, so that a failed read is not mistaken for an
// empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed on
// return, so its bytes can be read back at once.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

#ifdef Q_OS_UNIX
// Keeps the permission bits and drops the file type. A failed stat gives 0, which does not match
// the mode the test expects.
unsigned fileMode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}
#endif

using namespace quorvane;

TEST(SettingsFileTest, ReadsAProfileOrRefusesTheFileWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("good.json");
    put(good, kProfile);
    // JSON white space fills the file up to the limit exactly.
    const QString full = dir.filePath("full.json");
    // Profile and padding add up to exactly kMaxProfileSize, which must still be accepted.
    put(full, kProfile + QByteArray(quorvane::kMaxProfileSize - kProfile.size(), ' '));
    const QString tooLarge = dir.filePath("large.json");
    // One byte over the limit, with content that would otherwise be valid, so size alone is the
    // reason to refuse it.
    put(tooLarge, kProfile + QByteArray(quorvane::kMaxProfileSize - kProfile.size() + 1, ' '));
    const QString bad = dir.filePath("bad.json");
    // Works on a copy, as replace() edits in place. The refusal must name the key, network.prefix.
    put(bad, QByteArray(kProfile).replace("\"prefix\": 24", "\"prefix\": 31"));

    for (const QString& path : {good, full}) {
        const quorvane::ProfileResult read = readProfileFile(path);
        ASSERT_TRUE(read.profile) << read.error;
        EXPECT_EQ(read.profile->address, (quorvane::Ipv4Octets{192, 168, 1, 10}));
    }

    // The system's own words for a missing file ("No such file or directory" on Linux).
    const QString missing = dir.filePath("missing.json");
    // Opened here only to make it fail and take the system's wording from errorString(), so the
    // expected text fits the platform and its language.
    QFile missingFile(missing);
    EXPECT_FALSE(missingFile.open(QIODevice::ReadOnly));
    const std::pair<QString, std::string> refused[] = {
        {tooLarge, "the file is larger than 64 KiB"},
        {bad, "network.prefix"},
        {missing, "cannot open the file: " + missingFile.errorString().toStdString()},
        {dir.path(), "not a regular file"},
    };
    for (const auto& [path, message] : refused) {
        SCOPED_TRACE(path.toStdString());
        const quorvane::ProfileResult read = readProfileFile(path);
        EXPECT_FALSE(read.profile);
        // Looks for a part of the message, so the words around it are free to differ.
        EXPECT_NE(read.error.find(message), std::string::npos) << read.error;
    }
}

TEST(SettingsFileTest, WritesProfilesOwnerOnlyAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("office.json");
    // The target already exists, with other contents and, on Unix, with mode 0644. Saving must
    // replace the contents and also narrow the permissions to 0600, not keep the old ones.
    put(path, "old contents");
#ifdef Q_OS_UNIX
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
#endif
    const quorvane::Profile profile = *quorvane::parseProfile(kProfile.toStdString()).profile;
    FileError error;
    ASSERT_TRUE(writeProfileFile(path, profile, &error)) << error.text().toStdString();
    EXPECT_EQ(contents(path), QByteArray::fromStdString(quorvane::writeProfile(profile)));
    const quorvane::ProfileResult read = readProfileFile(path);
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_EQ(*read.profile, profile);
#ifdef Q_OS_UNIX
    EXPECT_EQ(fileMode(path), 0600u);
#endif
    // The folder must list the target alone, with no temporary file left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"office.json"});
}

#ifdef Q_OS_UNIX
// The window reads regular files only: a named pipe would keep it waiting for a writer. The
// command line reads pipes and devices too.
TEST(SettingsFileTest, ReadsWhatIsNotARegularFileOnlyWhenAskedTo)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.json");
    // No writer has the pipe open during the refusals below. Opening it for reading would block,
    // so the kind of file has to be found out first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const std::pair<QString, std::string> refused[] = {
        {fifo, "it is a named pipe (FIFO), not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {dir.path(), "it is a folder, not a regular file"},
    };
    for (const auto& [path, message] : refused) {
        SCOPED_TRACE(path.toStdString());
        const quorvane::ProfileResult read = readProfileFile(path);
        EXPECT_FALSE(read.profile);
        EXPECT_EQ(read.error, message);
    }
    // Endless: never read whole.
    const quorvane::ProfileResult zeros = readProfileFile("/dev/zero", ProfileSource::AnyReadable);
    // The device never reports an end of file, so only the size limit can end this read.
    EXPECT_EQ(zeros.error, "the file is larger than 64 KiB");
    // A pipe gives the profile in pieces.
    std::thread writer([&fifo] {
        // Runs on a thread of its own because opening a pipe for writing waits until a reader has
        // opened it, and the reader is the call below.
        QFile pipe(fifo);
        if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        // Seven bytes at a time and unbuffered, so each piece is a write of its own; mid()
        // shortens the last one. The pipe closes when the lambda returns, which gives the reader
        // its end of file.
        for (qsizetype at = 0; at < kProfile.size(); at += 7) {
            pipe.write(kProfile.mid(at, 7));
            std::this_thread::yield();
        }
    });
    const quorvane::ProfileResult piped = readProfileFile(fifo, ProfileSource::AnyReadable);
    // Joined before the ASSERT, which may leave the test early: destroying a thread that is still
    // joinable ends the whole program.
    writer.join();
    ASSERT_TRUE(piped.profile) << piped.error;
    EXPECT_EQ(piped.profile->phones, std::vector<std::string>{"0912345678"});
}
#endif

} // namespace
