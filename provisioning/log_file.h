#pragma once

#include "provisioning/file_kind.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <string_view>

namespace quorvane {

// Adds rows to a session log, a row at a time: the command line's --log. Each row is written and
// on disk (fdatasync) before append() returns true; a row that cannot be written in full is taken
// back out, so the file is as it was. The name must be a regular file or not exist; a new file is
// created exclusively and begins with the header, and two runs adding to one log take turns (a
// lock on Unix), so the header is written once. Rows are UTF-8: a log in another encoding, in any
// part of it, is refused, never added to.
class LogFile {
public:
    // How much of the file open() reads at a time: the most it holds in memory is twice this.
    static constexpr qint64 kChunkSize = 1 << 20;
    // Given the file's text in pieces of whole lines, in order (the last piece: what follows the
    // last line end); each piece is UTF-8.
    using LineReader = std::function<void(std::string_view lines)>;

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
    // end first. A new file that cannot take the header is removed again. The whole file is read
    // to check its encoding, kChunkSize at a time, and handed to reader as it is read (a log of an
    // earlier version once it is rewritten); what reader was given counts only when open() returns
    // true.
    bool open(const QByteArray& header, const QList<QByteArray>& olderHeaders = {},
              const LineReader& reader = {});
    // Why open() refused an existing file for what it holds.
    enum class Refusal { None, OtherContent, Utf16, NotUtf8, TooLargeToRewrite };
    Refusal refusal() const { return m_refusal; }
    // The most an older log may hold to be rewritten under today's header.
    static constexpr qint64 kMaxRewriteSize = 64 << 20;
    int headerFound() const { return m_headerFound; }
    // Whether open() rewrote a log of an earlier version under header (for saying so).
    bool rewritten() const { return m_rewritten; }
    // Adds bytes at the end; true once all of them are on disk.
    bool append(const QByteArray& bytes);
    // Takes the last bytes appended back out, if nothing was added after them.
    void withdrawLast();

    const FileError& error() const { return m_error; }
    bool otherContent() const { return m_refusal == Refusal::OtherContent; }

private:
    bool openOnce(const QByteArray& header, const QList<QByteArray>& olderHeaders,
                  const LineReader& reader, bool& again);
    enum class Scan { Utf8, NotUtf8, ReadError };
    Scan scan(qint64 length, const LineReader& reader);
    bool rewriteUnder(const QByteArray& header);
    bool refuse(Refusal refusal, const QString& reason);
    bool writeAtEnd(const QByteArray& bytes);
    bool fail(const QString& reason);

    QString m_path;
    FileError m_error;
    Refusal m_refusal = Refusal::None;
    int m_headerFound = 0;
    bool m_rewritten = false;
    qint64 m_lastStart = -1; // where the last bytes appended begin and end
    qint64 m_lastEnd = -1;
    QFile m_file;
};

} // namespace quorvane
