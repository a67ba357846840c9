#include "provisioning/log_file.h"

#include "config/logged_answers.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace quorvane {

namespace {

// Held while the file is looked at or written: another run adding to the same log waits.
#ifdef Q_OS_UNIX
struct FileLock {
    explicit FileLock(const QFile& file) : fd(file.handle()) { ::flock(fd, LOCK_EX); }
    ~FileLock() { ::flock(fd, LOCK_UN); }
    int fd;
};
#else
struct FileLock { // Windows: no lock
    explicit FileLock(const QFile&) {}
};
#endif

// The file's content on disk, not only handed to the system: flush() leaves it in the system's
// cache, which a power cut loses. On Windows _commit() is FlushFileBuffers() on the file.
bool SyncData(const QFile& file)
{
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fdatasync(file.handle()) == 0;
#endif
}

} // namespace

LogFile::LogFile(const QString& path) : m_path(path) {}

bool LogFile::fail(const QString& reason)
{
    m_error.reason = reason;
    return false;
}

bool LogFile::open(const QByteArray& header, const QList<QByteArray>& olderHeaders)
{
    m_otherContent = false;
    m_headerFound = 0;
    m_error = FileError{KindOfPath(m_path), QString()};
    bool created = false;
    if (m_error.refusedForKind() || !OpenRegularFile(m_file, m_path, created, m_error))
        return false;
    const FileLock lock(m_file);
    const auto read = [this](qint64 at, qint64 length) {
        return m_file.seek(at) ? m_file.read(length) : QByteArray();
    };
    const qint64 length = m_file.size();
    m_tail = read(std::max<qint64>(0, length - kTailSize), std::min(length, kTailSize));
    if (length <= 0) {
        if (writeAtEnd(header))
            return true;
        m_file.close();
        if (created) // no empty file is left behind
            QFile::remove(m_path);
        return false;
    }
    std::vector<std::string_view> known{std::string_view(header.constData(), header.size())};
    for (const QByteArray& older : olderHeaders)
        known.emplace_back(older.constData(), older.size());
    std::size_t longest = 0;
    for (const std::string_view one : known)
        longest = std::max(longest, one.substr(0, one.find('\n')).size());
    // Room for a byte order mark and CR LF around the longest.
    const QByteArray start = read(0, static_cast<qint64>(longest) + 5);
    const std::optional<std::size_t> found =
        FindLogHeader(std::string_view(start.constData(), start.size()), known);
    if (!found) {
        m_file.close();
        m_otherContent = true;
        return fail(QStringLiteral("it holds something else than a session log of this kind"));
    }
    m_headerFound = static_cast<int>(*found);
    return m_tail.endsWith('\n') || writeAtEnd("\r\n");
}

bool LogFile::append(const QByteArray& bytes)
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("the file is not open"));
    const FileLock lock(m_file);
    return writeAtEnd(bytes);
}

void LogFile::withdrawLast()
{
    if (!m_file.isOpen())
        return;
    const FileLock lock(m_file);
    if (m_lastEnd >= 0 && m_file.size() == m_lastEnd)
        m_file.resize(m_lastStart);
    m_lastStart = m_lastEnd = -1;
}

// With the lock held. Bytes not all on disk are cut off again, so the file is as it was.
bool LogFile::writeAtEnd(const QByteArray& bytes)
{
    const qint64 start = m_file.size();
    errno = 0;
    if (m_file.seek(start) && m_file.write(bytes) == bytes.size() && m_file.flush() &&
        SyncData(m_file)) {
        m_lastStart = start;
        m_lastEnd = start + bytes.size();
        return true;
    }
    const QString reason = FailureReason(m_file.errorString(), errno);
    m_file.resize(start);
    SyncData(m_file);
    return fail(reason);
}

} // namespace quorvane
