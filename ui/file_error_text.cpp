#include "ui/file_error_text.h"

#include "ui/system_reason.h"

#include <QCoreApplication>

namespace quorvane {

namespace {

// Must equal the context literal in each QT_TRANSLATE_NOOP here: lupdate files the texts under
// that literal, and a lookup under another context would miss them.
const char* const kContext = "FileErrorText";
const char* const kNotRegular =
    QT_TRANSLATE_NOOP("FileErrorText", "It is %1, not a regular file. Nothing was written to it.");
const char* const kNotRegularToOpen =
    QT_TRANSLATE_NOOP("FileErrorText", "It is %1, not a regular file.");
//: The system's reason (%1), on a line of its own: English gives it alone, Chinese after 原因：.
const char* const kReason = QT_TRANSLATE_NOOP("FileErrorText", "%1");
const char* const kUnchanged =
    QT_TRANSLATE_NOOP("FileErrorText", "The file that was there is unchanged.");

QString translateFileError(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString kindName(PathKind kind)
{
    switch (kind) {
    case PathKind::SymbolicLink:
        return translateFileError(QT_TRANSLATE_NOOP("FileErrorText", "a symbolic link"));
    case PathKind::Folder:
        return translateFileError(QT_TRANSLATE_NOOP("FileErrorText", "a folder"));
    case PathKind::Fifo:
        return translateFileError(QT_TRANSLATE_NOOP("FileErrorText", "a named pipe (FIFO)"));
    case PathKind::Device:
        return translateFileError(
            QT_TRANSLATE_NOOP("FileErrorText", "a device (a special file of the system)"));
    case PathKind::Socket:
        return translateFileError(QT_TRANSLATE_NOOP("FileErrorText", "a socket"));
    case PathKind::Missing:
    case PathKind::RegularFile:
    case PathKind::Other:
        break;
    }
    return translateFileError(QT_TRANSLATE_NOOP("FileErrorText", "something else"));
}

} // namespace

QString fileErrorText(const FileError& error)
{
    if (error.refusedForKind())
        return translateFileError(kNotRegular).arg(kindName(error.kind));
    const QString reason = translateFileError(kReason).arg(systemReason(error.reason));
    return error.kind == PathKind::RegularFile ? reason + '\n' + translateFileError(kUnchanged)
                                               : reason;
}

QString notARegularFileText(PathKind kind)
{
    return translateFileError(kNotRegularToOpen).arg(kindName(kind));
}

} // namespace quorvane
