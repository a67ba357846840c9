#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// What a path names, seen without following a symbolic link in its last component. Only a
// missing path or a regular file is ever written to.
enum class PathKind { Missing, RegularFile, SymbolicLink, Folder, Fifo, Device, Socket, Other };

PathKind KindOfPath(const QString& path);
// The same for what the path leads to, following symbolic links: what opening it would read.
PathKind KindOfTarget(const QString& path);
// "a symbolic link", "a folder", "a named pipe (FIFO)" ...: what the path names, in English.
QString PathKindName(PathKind kind);

// Why a file was not written: refused for what the path names (kind is neither Missing nor
// RegularFile), or the system's reason in words; kind RegularFile then says a file was there.
struct FileError {
    PathKind kind = PathKind::Missing;
    QString reason;

    bool refusedForKind() const;
    // English, for the command line: "it is a symbolic link, not a regular file" or the reason.
    QString text() const;
};

// Every file the programs write: settings files, saved session logs and the command line's log.
// The last component of the path must be a regular file or not exist (folders on the way may be
// symbolic links). Every byte is written and flushed and its failure found before anything counts
// as saved; on any failure error() says why in words.
class SaveFile {
public:
    explicit SaveFile(const QString& path);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Replaces the file's content as a whole: the bytes go to a new file beside it, which takes
    // the file's place only once everything is on disk. On failure the old file is as it was and
    // nothing half-written is left. With ownerOnly the file is readable and writable by its owner
    // alone (on Unix).
    bool replace(const QByteArray& bytes, bool ownerOnly);

    // Opens the file to add to its end, creating it with header when it is missing or empty. An
    // existing file must begin with the first line of header or of one of olderHeaders (a UTF-8
    // byte order mark before it, CR LF or LF after it: as a spreadsheet saves it again);
    // headerFound() then says which, 0 for header, i + 1 for olderHeaders[i]. One that does not
    // is refused untouched (otherContent() is then true). A file whose last line is cut short
    // gets a line end first.
    bool openToAppend(const QByteArray& header, const QList<QByteArray>& olderHeaders = {});
    int headerFound() const { return m_headerFound; }
    // Adds bytes at the end and hands them to the system at once; false when not all of them got
    // there.
    bool append(const QByteArray& bytes);

    const FileError& error() const { return m_error; }
    bool otherContent() const { return m_otherContent; }

private:
    bool refuseKind();
    bool fail(const QString& reason);

    QString m_path;
    FileError m_error;
    bool m_otherContent = false;
    int m_headerFound = 0;
    QFile m_appended; // the file open to append to
};
