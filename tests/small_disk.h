#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A full disk for the tests of what is written. Where the test may mount (root on Linux), a
// 64 KiB tmpfs in a mount namespace of the calling thread alone, so nothing outside the test sees
// it and it goes away with the test; processes started from this thread write to it too.
// Elsewhere nothing is mounted, and FileSizeLimit below stands in for the full disk.
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Takes every free block with a file of its own.
    void fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Writes past limit bytes of any file fail with "File too large" (EFBIG), as writes to a full
// disk fail, for this process and the processes it starts while the limit is set. SIGXFSZ is
// ignored meanwhile, as the signal would end the process instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 m_saved = -1;
    bool m_set = false;
};

// A file's whole content; "(unreadable)" when it cannot be read.
QByteArray fileContents(const QString& path);
void putFile(const QString& path, const QByteArray& bytes);
