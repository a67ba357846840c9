/*
 * Finds out what a path names, opens regular files for writing and puts failures into words. On
 * Unix the path checks and the opened descriptor all go through kindOfMode, so they agree on what
 * counts as regular. A path check only describes that moment, so openRegularFile judges again what
 * it really opened. Its failures go into a FileError, whose text() prefers the kind of the thing
 * found over the system's reason.
 */
#include "provisioning/file_kind.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvane {

#ifdef Q_OS_UNIX
PathKind kindOfMode(unsigned int mode)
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

PathKind kindOfPath(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    // Any failure counts as Missing, also a parent folder that may not be searched.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return kindOfMode(info.st_mode);
#else
    const QFileInfo info(path);
    // Asked before exists(), which follows links: a link to nothing would otherwise be reported as
    // Missing.
    if (info.isSymLink())
        return PathKind::SymbolicLink;
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return PathKind::Folder;
    return info.isFile() ? PathKind::RegularFile : PathKind::Other;
#endif
}

PathKind kindOfTarget(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    // A link whose target is gone gives Missing here, while kindOfPath gives SymbolicLink for it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return kindOfMode(info.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return PathKind::Folder;
    return info.isFile() ? PathKind::RegularFile : PathKind::Other;
#endif
}

QString pathKindName(PathKind kind)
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
    // Missing is also the default kind, so an error with only a reason filled in is told by that
    // reason.
    return kind != PathKind::Missing && kind != PathKind::RegularFile;
}

QString FileError::text() const
{
    if (refusedForKind())
        return QStringLiteral("it is %1, not a regular file").arg(pathKindName(kind));
    return reason;
}

QString failureReason(const QString& said, int code)
{
    if (!said.isEmpty() && said != QLatin1String("Unknown error"))
        return said;
    // Code 0 means the system named no error, which leaves an incomplete write as the thing to
    // report.
    if (code != 0)
        return qt_error_string(code);
    return QStringLiteral("the file could not be written completely");
}

bool openRegularFile(QFile& file, const QString& path, bool& created, FileError& error)
{
    // Unbuffered hands each write straight to the system, so a failure shows at that write and not
    // at a later flush.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
#ifdef Q_OS_UNIX
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put there since the check is refused, never
    // followed or waited on. O_EXCL: of two runs starting the same log, one creates it.
    constexpr int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), flags);
    // Only a missing file is created. If another run creates it between the two calls, O_EXCL
    // fails with EEXIST, created stays false and the third open takes that run's file. A file
    // found at the first try leaves created as the caller set it, so set it to false before the
    // call.
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = ::open(name.constData(), flags);
    }
    if (fd < 0) {
        if (errno == ELOOP)
            error.kind = PathKind::SymbolicLink;
        error.reason = qt_error_string(errno);
        return false;
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the file checked is the one written to even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error.kind = kindOfMode(info.st_mode);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once this succeeds, file owns the descriptor and closes it; after a failure it is still ours
    // to close. O_APPEND stays set, so writes land at the end of the file.
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
#else
    file.setFileName(path);
    // NewOnly fails if the file has appeared since exists(); the plain open below then takes it,
    // with created false.
    created = !file.exists() && file.open(mode | QIODevice::NewOnly);
    if (created || file.open(mode))
        return true;
#endif
    error.reason = failureReason(file.errorString(), errno);
    return false;
}

} // namespace quorvane
