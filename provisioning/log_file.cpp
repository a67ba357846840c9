#include "provisioning/log_file.h"

#include "config/csv.h"
#include "config/logged_answers.h"
#include "config/utf8.h"
#include "provisioning/save_file.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace quorvane {

namespace {

// Held while the file is looked at or written: another run adding to the same log waits.
#ifdef Q_OS_UNIX
struct FileLock {
    explicit FileLock(const QFile& file) : fd(file.handle()) { ::flock(fd, LOCK_EX); }
    ~FileLock() { ::flock(fd, LOCK_UN); }
    int fd;
};
#else
struct FileLock { // Windows: no lock
    explicit FileLock(const QFile&) {}
};
#endif

// The file's content on disk, not only handed to the system: flush() leaves it in the system's
// cache, which a power cut loses. On Windows _commit() is FlushFileBuffers() on the file.
bool syncData(const QFile& file)
{
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fdatasync(file.handle()) == 0;
#endif
}

} // namespace

LogFile::LogFile(const QString& path) : m_path(path) {}

bool LogFile::fail(const QString& reason)
{
    m_error.reason = reason;
    return false;
}

bool LogFile::refuse(Refusal refusal, const QString& reason)
{
    m_file.close();
    m_refusal = refusal;
    return fail(reason);
}

bool LogFile::open(const QByteArray& header, const QList<QByteArray>& olderHeaders,
                   const LineReader& reader)
{
    // A run that rewrote an older log renamed a new file over the name while this one waited for
    // the lock: the file opened then is not the log any more, and is opened again.
    m_rewritten = false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool again = false;
        const bool opened = openOnce(header, olderHeaders, reader, again);
        if (!again)
            return opened;
    }
    return fail(QStringLiteral("another program keeps replacing the file"));
}

namespace {

// Whether the name still leads to the file that is open (Unix; elsewhere always).
bool stillTheFile(const QFile& file, const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat opened {};
    struct stat named {};
    return ::fstat(file.handle(), &opened) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
    return true;
#endif
}

std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Where a piece of text without a line end may be cut so that no UTF-8 sequence is split: before
// the last byte that is not a continuation byte among its last four (a sequence is at most four
// bytes long); text's end when there is none, which no UTF-8 text has.
qsizetype characterBoundary(const QByteArray& text)
{
    for (qsizetype at = text.size() - 1; at >= 0 && at >= text.size() - 4; --at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return at;
    }
    return text.size();
}

// The number of cells on text's first line.
std::size_t cellCount(std::string_view text)
{
    CsvReader reader(text.substr(0, text.find('\n') + 1));
    CsvRecord record;
    return reader.next(record) ? record.cells.size() : 0;
}

} // namespace

bool LogFile::openOnce(const QByteArray& header, const QList<QByteArray>& olderHeaders,
                       const LineReader& reader, bool& again)
{
    m_refusal = Refusal::None;
    m_headerFound = 0;
    m_error = FileError{kindOfPath(m_path), QString()};
    bool created = false;
    if (m_error.refusedForKind() || !openRegularFile(m_file, m_path, created, m_error))
        return false;
    const FileLock lock(m_file);
    if (!stillTheFile(m_file, m_path)) {
        m_file.close();
        again = true;
        return false;
    }
    const auto read = [this](qint64 at, qint64 length) {
        return m_file.seek(at) ? m_file.read(length) : QByteArray();
    };
    const qint64 length = m_file.size();
    if (length <= 0) {
        if (writeAtEnd(header))
            return true;
        m_file.close();
        if (created) // no empty file is left behind
            QFile::remove(m_path);
        return false;
    }
    // Enough for the longest header with every cell quoted, a byte order mark and CR LF.
    const QByteArray start = read(0, 4096);
    const QString saveAsUtf8 =
        QStringLiteral("open it in Excel and save it as \"CSV UTF-8\" (Save As, CSV UTF-8), or "
                       "choose a new file for the log; nothing was added to it");
    if (logTextProblem(view(start), true) == LogTextProblem::Utf16)
        return refuse(Refusal::Utf16,
                      QStringLiteral("it is UTF-16 text (as Excel saves \"Unicode Text\"), not "
                                     "UTF-8: ") +
                          saveAsUtf8);
    std::vector<std::string_view> known{view(header)};
    for (const QByteArray& older : olderHeaders)
        known.push_back(view(older));
    const std::optional<std::size_t> found = findLogHeader(view(start), known);
    if (!found)
        return refuse(Refusal::OtherContent,
                      QStringLiteral("it holds something else than a session log of this kind"));
    // An older log is read as rows once it is rewritten.
    const bool older = *found > 0 && cellCount(known[*found]) < cellCount(known[0]);
    switch (scan(length, older ? LineReader() : reader)) {
    case Scan::Utf8:
        break;
    case Scan::NotUtf8:
        return refuse(Refusal::NotUtf8,
                      QStringLiteral("it is not UTF-8 text (Excel saves \"CSV\" so, in Big5 on a "
                                     "Chinese Windows): ") +
                          saveAsUtf8);
    case Scan::ReadError:
        m_file.close();
        return fail(m_error.reason);
    }
    if (older) {
        if (length > kMaxRewriteSize)
            return refuse(Refusal::TooLargeToRewrite,
                          QStringLiteral("it is a log of an earlier version, too large to be "
                                         "rewritten with today's columns: choose a new file for "
                                         "the log; nothing was added to it"));
        if (!rewriteUnder(header))
            return false;
        m_rewritten = true;
        // Opened again: the log is the new file now.
        m_file.close();
        again = true;
        return false;
    }
    m_headerFound = static_cast<int>(*found);
    return read(length - 1, 1) == "\n" || writeAtEnd("\r\n");
}

// With the lock held: the whole file, kChunkSize at a time, each piece cut after its last line end
// (or between two characters, in a line longer than a piece), so that memory stays bounded and the
// check is that of the whole text.
LogFile::Scan LogFile::scan(qint64 length, const LineReader& reader)
{
    if (!m_file.seek(0)) {
        m_error.reason = failureReason(m_file.errorString(), errno);
        return Scan::ReadError;
    }
    QByteArray piece;
    qint64 done = 0;
    while (done < length) {
        const QByteArray chunk = m_file.read(std::min(kChunkSize, length - done));
        if (chunk.isEmpty()) {
            m_error.reason = failureReason(m_file.errorString(), errno);
            return Scan::ReadError;
        }
        done += chunk.size();
        piece += chunk;
        qsizetype cut = piece.size();
        if (done < length) {
            cut = piece.lastIndexOf('\n') + 1;
            if (cut == 0)
                cut = characterBoundary(piece);
        }
        const std::string_view text(piece.constData(), static_cast<std::size_t>(cut));
        if (firstInvalidUtf8(text) != std::string_view::npos)
            return Scan::NotUtf8;
        if (reader)
            reader(text);
        piece.remove(0, cut);
    }
    return Scan::Utf8;
}

// With the lock held: the whole log again under header, each record padded with empty cells to
// header's number, through a new file renamed over it. Records keep their bytes.
bool LogFile::rewriteUnder(const QByteArray& header)
{
    if (!m_file.seek(0))
        return fail(failureReason(m_file.errorString(), errno));
    const QByteArray old = m_file.readAll();
    if (m_file.error() != QFileDevice::NoError)
        return fail(failureReason(m_file.errorString(), errno));
    std::string_view text = view(old);
    removeByteOrderMark(text);
    const std::size_t columns = cellCount(view(header));
    QByteArray rewritten = header;
    CsvReader reader(text);
    CsvRecord record;
    reader.next(record); // the older header
    std::size_t at = reader.offset();
    while (reader.next(record)) {
        std::string_view raw = text.substr(at, reader.offset() - at);
        at = reader.offset();
        if (!raw.empty() && raw.back() == '\n')
            raw.remove_suffix(1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        rewritten.append(raw.data(), static_cast<qsizetype>(raw.size()));
        const bool emptyLine = record.cells.size() == 1 && record.cells[0].empty();
        if (!emptyLine && record.cells.size() < columns)
            rewritten.append(
                QByteArray(static_cast<qsizetype>(columns - record.cells.size()), ','));
        rewritten.append("\r\n");
    }
    // What the reader could not read (a row cut short inside quotes) stays as it is.
    const std::string_view rest = text.substr(at);
    rewritten.append(rest.data(), static_cast<qsizetype>(rest.size()));
#ifndef Q_OS_UNIX
    m_file.close(); // Windows renames no open file; there is no lock to keep
#endif
    SaveFile save(m_path);
    if (!save.replace(rewritten, false)) {
        m_error = save.error();
        return false;
    }
    return true;
}

bool LogFile::append(const QByteArray& bytes)
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("the file is not open"));
    const FileLock lock(m_file);
    return writeAtEnd(bytes);
}

void LogFile::withdrawLast()
{
    if (!m_file.isOpen())
        return;
    const FileLock lock(m_file);
    if (m_lastEnd >= 0 && m_file.size() == m_lastEnd)
        m_file.resize(m_lastStart);
    m_lastStart = m_lastEnd = -1;
}

// With the lock held. Bytes not all on disk are cut off again, so the file is as it was.
bool LogFile::writeAtEnd(const QByteArray& bytes)
{
    const qint64 start = m_file.size();
    errno = 0;
    if (m_file.seek(start) && m_file.write(bytes) == bytes.size() && m_file.flush() &&
        syncData(m_file)) {
        m_lastStart = start;
        m_lastEnd = start + bytes.size();
        return true;
    }
    const QString reason = failureReason(m_file.errorString(), errno);
    m_file.resize(start);
    syncData(m_file);
    return fail(reason);
}

} // namespace quorvane
