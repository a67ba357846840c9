/*
 * Makes writes fail on purpose, through a tiny tmpfs mounted over a temporary directory or through
 * a lowered file size limit, and undoes that in the destructors. Each class keeps a flag that
 * turns true only when its last setup step worked, and the destructor acts only then.
 */
#include "tests/small_disk.h"

#include <QFile>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

SmallDisk::SmallDisk()
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0 || !m_dir.isValid())
        return;
    // The new namespace is the calling thread's; its mounts are not passed back to the parent.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return;
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                        "size=64k,mode=0700") == 0;
#endif
}

SmallDisk::~SmallDisk()
{
#ifdef Q_OS_LINUX
    // Detaching works even while files are still open. It has to come before m_dir removes the
    // directory, which cannot go while it is a mount point.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
}

void SmallDisk::fill()
{
    QFile filler(filePath(".filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const QByteArray block(512, 'f');
    // Blocks first, then single bytes for a remainder under 512. Needs mounted() to be true, as
    // only a failed or short write ends the loops.
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
}

FileSizeLimit::FileSizeLimit(qint64 limit)
{
#ifdef Q_OS_UNIX
    struct rlimit saved {};
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return;
    m_saved = static_cast<qint64>(saved.rlim_cur);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit drops; with the hard one untouched, the destructor can raise it again
    // without privileges.
    small.rlim_cur = static_cast<rlim_t>(limit);
    m_set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    EXPECT_TRUE(m_set);
#else
    Q_UNUSED(limit);
#endif
}

FileSizeLimit::~FileSizeLimit()
{
#ifdef Q_OS_UNIX
    if (!m_set)
        return;
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    saved.rlim_cur = static_cast<rlim_t>(m_saved);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Comes after the limit is raised, as until then a write past it would end the process.
    std::signal(SIGXFSZ, SIG_DFL);
#endif
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
