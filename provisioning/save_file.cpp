#include "provisioning/save_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The system's reason for the last failure, never "Unknown error" or nothing.
QString Reason(const QString& said, int code)
{
    if (!said.isEmpty() && said != QLatin1String("Unknown error"))
        return said;
    if (code != 0)
        return qt_error_string(code);
    return QStringLiteral("the file could not be written completely");
}

#ifdef Q_OS_UNIX
PathKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::RegularFile;
    if (S_ISLNK(mode))
        return PathKind::SymbolicLink;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    if (S_ISFIFO(mode))
        return PathKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return PathKind::Device;
    if (S_ISSOCK(mode))
        return PathKind::Socket;
    return PathKind::Other;
}
#endif

} // namespace

PathKind KindOfPath(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return KindOfMode(info.st_mode);
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return PathKind::SymbolicLink;
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return PathKind::Folder;
    return info.isFile() ? PathKind::RegularFile : PathKind::Other;
#endif
}

PathKind KindOfTarget(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return KindOfMode(info.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return PathKind::Folder;
    return info.isFile() ? PathKind::RegularFile : PathKind::Other;
#endif
}

QString PathKindName(PathKind kind)
{
    switch (kind) {
    case PathKind::Missing:
        return QStringLiteral("nothing");
    case PathKind::RegularFile:
        return QStringLiteral("a regular file");
    case PathKind::SymbolicLink:
        return QStringLiteral("a symbolic link");
    case PathKind::Folder:
        return QStringLiteral("a folder");
    case PathKind::Fifo:
        return QStringLiteral("a named pipe (FIFO)");
    case PathKind::Device:
        return QStringLiteral("a device");
    case PathKind::Socket:
        return QStringLiteral("a socket");
    case PathKind::Other:
        break;
    }
    return QStringLiteral("not a regular file");
}

bool FileError::refusedForKind() const
{
    return kind != PathKind::Missing && kind != PathKind::RegularFile;
}

QString FileError::text() const
{
    if (refusedForKind())
        return QStringLiteral("it is %1, not a regular file").arg(PathKindName(kind));
    return reason;
}

SaveFile::SaveFile(const QString& path) : m_path(path) {}

bool SaveFile::refuseKind()
{
    m_error = FileError{KindOfPath(m_path), QString()};
    return !m_error.refusedForKind();
}

bool SaveFile::fail(const QString& reason)
{
    m_error.reason = reason;
    return false;
}

bool SaveFile::replace(const QByteArray& bytes, bool ownerOnly)
{
    if (!refuseKind())
        return false;
    QSaveFile file(m_path);
    const auto failed = [this, &file] {
        const int code = errno;
        fail(Reason(file.errorString(), code));
        file.cancelWriting();
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // Set before any byte is written, so the content is never readable by others.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed();
    // flush() is where a full disk shows when the bytes are still buffered: commit() alone may
    // report success then, and rename an empty file over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed();
    if (!file.commit()) {
        fail(Reason(file.errorString(), errno));
        return false;
    }
    return true;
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

bool SaveFile::openToAppend(const QByteArray& header, const QList<QByteArray>& olderHeaders)
{
    m_otherContent = false;
    m_headerFound = 0;
    if (!refuseKind())
        return false;
    QList<QByteArray> firstLines;
    qsizetype longest = 0;
    for (const QByteArray& known : QList<QByteArray>{header} + olderHeaders) {
        firstLines.append(BareLine(known.left(known.indexOf('\n') + 1)));
        longest = std::max(longest, firstLines.back().size());
    }
    // Room for a byte order mark and CR LF around the longest.
    const QByteArray firstLine(longest + 5, '\0');
    QByteArray start;
    QByteArray lastByte;
#ifdef Q_OS_UNIX
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put there since the check is refused, never
    // followed or waited on.
    errno = 0;
    const int fd = ::open(QFile::encodeName(m_path).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP)
            m_error.kind = PathKind::SymbolicLink;
        return fail(qt_error_string(code));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error.kind = KindOfMode(info.st_mode);
        ::close(fd);
        return fail(QString());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    start.resize(firstLine.size());
    const ssize_t got = ::pread(fd, start.data(), static_cast<size_t>(start.size()), 0);
    start.resize(got > 0 ? got : 0);
    if (info.st_size > 0) {
        char last = 0;
        if (::pread(fd, &last, 1, info.st_size - 1) == 1)
            lastByte = QByteArray(1, last);
    }
    if (!m_appended.open(fd, QIODevice::WriteOnly | QIODevice::Append,
                         QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(Reason(m_appended.errorString(), errno));
    }
#else
    {
        QFile existing(m_path);
        if (existing.open(QIODevice::ReadOnly)) {
            start = existing.read(firstLine.size());
            if (existing.size() > 0 && existing.seek(existing.size() - 1))
                lastByte = existing.read(1);
        }
    }
    m_appended.setFileName(m_path);
    if (!m_appended.open(QIODevice::WriteOnly | QIODevice::Append))
        return fail(Reason(m_appended.errorString(), 0));
#endif
    if (start.isEmpty())
        return append(header);
    m_headerFound =
        static_cast<int>(firstLines.indexOf(BareLine(start.left(start.indexOf('\n') + 1))));
    if (!start.contains('\n') || m_headerFound < 0) {
        m_appended.close();
        m_otherContent = true;
        m_headerFound = 0;
        return fail(QStringLiteral("it holds something else than a session log of this kind"));
    }
    if (lastByte != "\n")
        return append("\r\n");
    return true;
}

bool SaveFile::append(const QByteArray& bytes)
{
    if (!m_appended.isOpen())
        return fail(QStringLiteral("the file is not open"));
    errno = 0;
    if (m_appended.write(bytes) != bytes.size() || !m_appended.flush()) {
        const int code = errno;
        return fail(Reason(m_appended.errorString(), code));
    }
    return true;
}
