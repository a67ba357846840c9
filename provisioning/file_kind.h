#pragma once

#include <QFile>
#include <QString>

namespace quorvane {

// What a path names, seen without following a symbolic link in its last component. Only a
// missing path or a regular file is ever written to.
enum class PathKind { Missing, RegularFile, SymbolicLink, Folder, Fifo, Device, Socket, Other };

PathKind kindOfPath(const QString& path);
// The same for what the path leads to, following symbolic links: what opening it would read.
PathKind kindOfTarget(const QString& path);
// "a symbolic link", "a folder", "a named pipe (FIFO)" ...: what the path names, in English.
QString pathKindName(PathKind kind);
#ifdef Q_OS_UNIX
// The kind a stat() mode names.
PathKind kindOfMode(unsigned int mode);
#endif

// Why a file was not written: refused for what the path names (kind is neither Missing nor
// RegularFile), or the system's reason in words; kind RegularFile then says a file was there.
struct FileError {
    PathKind kind = PathKind::Missing;
    QString reason;

    bool refusedForKind() const;
    // English, for the command line: "it is a symbolic link, not a regular file" or the reason.
    QString text() const;
};

// The system's reason for a failure in words, never "Unknown error" or nothing: said (a Qt
// errorString()) when it says something, else the error code's text.
QString failureReason(const QString& said, int code);

// Opens path to read and write, creating it exclusively (O_EXCL) when it is missing; created says
// whether this call made it. On Unix a symbolic link or anything but a regular file found there
// now is refused (O_NOFOLLOW, then the opened file's kind), never followed or waited on; error
// then says why.
bool openRegularFile(QFile& file, const QString& path, bool& created, FileError& error);

} // namespace quorvane
