#pragma once

#include "provisioning/file_kind.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quorvane {

// Adds rows to a session log, a row at a time: the command line's --log. Each row is written and
// on disk (fdatasync) before append() returns true; a row that cannot be written in full is taken
// back out, so the file is as it was. The name must be a regular file or not exist; a new file is
// created exclusively and begins with the header, and two runs adding to one log take turns (a
// lock on Unix), so the header is written once.
class LogFile {
public:
    // The most of the file's end that tail() holds.
    static constexpr qint64 kTailSize = 1 << 20;

    explicit LogFile(const QString& path);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens the file to add to its end, creating it with header when it is missing or empty. An
    // existing file must begin with header's first line; one that does not is refused untouched
    // (otherContent() is then true). A file whose last line is cut short gets a line end first.
    // A new file that cannot take the header is removed again.
    bool open(const QByteArray& header);
    // The end of what the file held when it was opened (at most kTailSize bytes).
    const QByteArray& tail() const { return m_tail; }
    // Adds bytes at the end; true once all of them are on disk.
    bool append(const QByteArray& bytes);
    // Takes the last bytes appended back out, if nothing was added after them.
    void withdrawLast();

    const FileError& error() const { return m_error; }
    bool otherContent() const { return m_otherContent; }

private:
    bool openFile(bool& created);
    bool writeAtEnd(const QByteArray& bytes);
    bool fail(const QString& reason);

    QString m_path;
    FileError m_error;
    bool m_otherContent = false;
    QByteArray m_tail;
    qint64 m_lastStart = -1; // where the last bytes appended begin and end
    qint64 m_lastEnd = -1;
    QFile m_file;
};

} // namespace quorvane
