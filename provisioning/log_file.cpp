#include "provisioning/log_file.h"

#include "config/logged_answers.h"

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <unistd.h>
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

// The file's content on disk, not only handed to the system (Windows: flush() has done that).
bool SyncData(const QFile& file)
{
#ifdef Q_OS_UNIX
    return ::fdatasync(file.handle()) == 0;
#else
    return file.isOpen();
#endif
}

} // namespace

LogFile::LogFile(const QString& path) : m_path(path) {}

bool LogFile::fail(const QString& reason)
{
    m_error.reason = reason;
    return false;
}

namespace {

// A first line without a byte order mark before it and without its line end.
QByteArray BareLine(QByteArray line)
{
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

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
    QList<QByteArray> firstLines;
    qsizetype longest = 0;
    for (const QByteArray& known : QList<QByteArray>{header} + olderHeaders) {
        firstLines.append(BareLine(known.left(known.indexOf('\n') + 1)));
        longest = std::max(longest, firstLines.back().size());
    }
    // Room for a byte order mark and CR LF around the longest.
    const QByteArray start = read(0, longest + 5);
    m_headerFound =
        static_cast<int>(firstLines.indexOf(BareLine(start.left(start.indexOf('\n') + 1))));
    if (!start.contains('\n') || m_headerFound < 0) {
        m_headerFound = 0;
        m_file.close();
        m_otherContent = true;
        return fail(QStringLiteral("it holds something else than a session log of this kind"));
    }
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
