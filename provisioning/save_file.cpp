#include "provisioning/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace quorvane {

namespace {

std::function<void()>& afterCheckHook()
{
    static std::function<void()> hook;
    return hook;
}

// Puts from in to's place in one step, whatever to names now.
bool renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

} // namespace

SaveFile::SaveFile(const QString& path) : m_path(path) {}

void SaveFile::setAfterCheckHook(std::function<void()> hook)
{
    afterCheckHook() = std::move(hook);
}

bool SaveFile::fail(const QString& reason)
{
    m_error.reason = reason;
    return false;
}

bool SaveFile::replace(const QByteArray& bytes, bool ownerOnly)
{
    m_error = FileError{kindOfPath(m_path), QString()};
    if (m_error.refusedForKind())
        return false;
    if (afterCheckHook())
        afterCheckHook()();
    const QFileInfo info(m_path);
    // QTemporaryFile keeps its handle open until it is destroyed, and Windows renames no open
    // file: it lives in this scope, and the rename comes after it.
    QString written;
    {
        // Hidden, beside the file, so the rename stays within one file system.
        QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                 QStringLiteral(".XXXXXX"));
        errno = 0;
        if (!temporary.open())
            return fail(failureReason(temporary.errorString(), errno));
#ifdef Q_OS_UNIX
        // The new file is created for its owner alone; it gets the old file's permissions (or the
        // usual ones) before any byte is in it.
        mode_t mode = 0600;
        if (!ownerOnly) {
            struct stat old {};
            if (::stat(QFile::encodeName(m_path).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
                mode = old.st_mode & 07777;
            } else {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                mode = 0666 & ~mask;
            }
        }
        if (::fchmod(temporary.handle(), mode) != 0)
            return fail(failureReason(QString(), errno));
#else
        Q_UNUSED(ownerOnly);
#endif
        // flush() is where a full disk shows while the bytes are still buffered; fsync() where it
        // shows for the file system.
        errno = 0;
        if (temporary.write(bytes) != bytes.size() || !temporary.flush())
            return fail(failureReason(temporary.errorString(), errno));
            // On disk before the rename, or a power cut could leave the name on an empty file.
#ifdef Q_OS_WIN
        if (::_commit(temporary.handle()) != 0)
#else
        if (::fsync(temporary.handle()) != 0)
#endif
            return fail(failureReason(QString(), errno));
        written = temporary.fileName();
        temporary.setAutoRemove(false);
    }
    errno = 0;
    if (!renameOver(written, m_path)) {
#ifdef Q_OS_WIN
        const QString reason = failureReason(QString(), static_cast<int>(GetLastError()));
#else
        const QString reason = failureReason(QString(), errno);
#endif
        QFile::remove(written);
        return fail(reason);
    }
#ifdef Q_OS_UNIX
    // The new name is on disk once its folder is.
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#endif
    return true;
}

} // namespace quorvane
