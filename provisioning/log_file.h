#pragma once

#include "provisioning/file_kind.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace quorvane {

// Adds rows to a session log, a row at a time: the command line's --log. Each row is written and
// on disk (fdatasync) before append() returns true; a row that cannot be written in full is taken
// back out, so the file is as it was. The name must be a regular file or not exist; a new file is
// created exclusively and begins with the header, and two runs adding to one log take turns (a
// lock on Unix), so the header is written once. Rows are UTF-8: a log in another encoding is
// refused, never added to.
class LogFile {
public:
    // The most of the file's end that tail() holds.
    static constexpr qint64 kTailSize = 1 << 20;

    explicit LogFile(const QString& path);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens the file to add to its end, creating it with header when it is missing or empty. An
    // existing file must begin with the first line of header or of one of olderHeaders (a UTF-8
    // byte order mark before it, its cells quoted or not, CR LF or LF after it: as a spreadsheet
    // saves it again); one that does not is refused untouched (otherContent() is then true), and
    // so is one in UTF-16 or not in UTF-8 (refusal() says which, error() how to go on). A file
    // that begins with one of olderHeaders, whose columns are header's first ones, is first
    // rewritten whole under header, each record given empty cells up to header's number (through
    // SaveFile: a new file renamed over it, so on failure it is as it was); headerFound() is then
    // 0, as for a file that began with header. A file whose last line is cut short gets a line
    // end first. A new file that cannot take the header is removed again.
    bool open(const QByteArray& header, const QList<QByteArray>& olderHeaders = {});
    // Why open() refused an existing file for what it holds.
    enum class Refusal { None, OtherContent, Utf16, NotUtf8, TooLargeToRewrite };
    Refusal refusal() const { return m_refusal; }
    // The most an older log may hold to be rewritten under today's header.
    static constexpr qint64 kMaxRewriteSize = 64 << 20;
    int headerFound() const { return m_headerFound; }
    // Whether open() rewrote a log of an earlier version under header (for saying so).
    bool rewritten() const { return m_rewritten; }
    // The end of what the file held when it was opened (at most kTailSize bytes).
    const QByteArray& tail() const { return m_tail; }
    // Adds bytes at the end; true once all of them are on disk.
    bool append(const QByteArray& bytes);
    // Takes the last bytes appended back out, if nothing was added after them.
    void withdrawLast();

    const FileError& error() const { return m_error; }
    bool otherContent() const { return m_refusal == Refusal::OtherContent; }

private:
    bool openOnce(const QByteArray& header, const QList<QByteArray>& olderHeaders, bool& again);
    bool rewriteUnder(const QByteArray& header);
    bool refuse(Refusal refusal, const QString& reason);
    bool writeAtEnd(const QByteArray& bytes);
    bool fail(const QString& reason);

    QString m_path;
    FileError m_error;
    Refusal m_refusal = Refusal::None;
    int m_headerFound = 0;
    bool m_rewritten = false;
    QByteArray m_tail;
    qint64 m_lastStart = -1; // where the last bytes appended begin and end
    qint64 m_lastEnd = -1;
    QFile m_file;
};

} // namespace quorvane
