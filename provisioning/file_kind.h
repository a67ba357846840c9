#pragma once

#include <QString>

namespace quorvane {

// What a path names, seen without following a symbolic link in its last component. Only a
// missing path or a regular file is ever written to.
enum class PathKind { Missing, RegularFile, SymbolicLink, Folder, Fifo, Device, Socket, Other };

PathKind KindOfPath(const QString& path);
// The same for what the path leads to, following symbolic links: what opening it would read.
PathKind KindOfTarget(const QString& path);
// "a symbolic link", "a folder", "a named pipe (FIFO)" ...: what the path names, in English.
QString PathKindName(PathKind kind);
#ifdef Q_OS_UNIX
// The kind a stat() mode names.
PathKind KindOfMode(unsigned int mode);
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
QString FailureReason(const QString& said, int code);

} // namespace quorvane
