#include "provisioning/log_file.h"

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvane {

namespace {

// Held while the file is looked at or written: another run adding to the same log waits. Windows
// takes no lock.
class FileLock {
public:
    explicit FileLock(const QFile& file) : m_fd(file.handle()) { Lock(m_fd, true); }
    ~FileLock() { Lock(m_fd, false); }

private:
    static void Lock(int fd, bool lock)
    {
#ifdef Q_OS_UNIX
        ::flock(fd, lock ? LOCK_EX : LOCK_UN);
#else
        Q_UNUSED(fd);
        Q_UNUSED(lock);
#endif
    }
    int m_fd;
};

} // namespace

LogFile::LogFile(const QString& path) : m_path(path) {}

bool LogFile::fail(const QString& reason)
{
    m_error.reason = reason;
    return false;
}

// Opens the name as it is now, creating it exclusively when it is missing.
bool LogFile::openFile(bool& created)
{
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
#ifdef Q_OS_UNIX
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put there since the check is refused, never
    // followed or waited on. O_EXCL: of two runs starting the same log, one creates it.
    constexpr int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const QByteArray name = QFile::encodeName(m_path);
    int fd = ::open(name.constData(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = ::open(name.constData(), flags);
    }
    if (fd < 0) {
        if (errno == ELOOP)
            m_error.kind = PathKind::SymbolicLink;
        return fail(qt_error_string(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error.kind = KindOfMode(info.st_mode);
        ::close(fd);
        return fail(QString());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (m_file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
#else
    m_file.setFileName(m_path);
    created = !m_file.exists() && m_file.open(mode | QIODevice::NewOnly);
    if (created || m_file.open(mode))
        return true;
#endif
    return fail(FailureReason(m_file.errorString(), errno));
}

bool LogFile::open(const QByteArray& header)
{
    m_otherContent = false;
    m_error = FileError{KindOfPath(m_path), QString()};
    bool created = false;
    if (m_error.refusedForKind() || !openFile(created))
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
    const QByteArray firstLine = header.left(header.indexOf('\n') + 1);
    if (read(0, firstLine.size()) != firstLine) {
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
    bool done = m_file.seek(start) && m_file.write(bytes) == bytes.size() && m_file.flush();
#ifdef Q_OS_UNIX
    done = done && ::fdatasync(m_file.handle()) == 0;
#endif
    if (done) {
        m_lastStart = start;
        m_lastEnd = start + bytes.size();
        return true;
    }
    const QString reason = FailureReason(m_file.errorString(), errno);
    m_file.resize(start);
#ifdef Q_OS_UNIX
    ::fdatasync(m_file.handle());
#endif
    return fail(reason);
}

} // namespace quorvane
