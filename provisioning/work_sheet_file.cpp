/*
 * Turns the file at a path into a checked work sheet. The path's kind is tested first, then come a
 * read of limited length, the conversion to UTF-8 and parseWorkSheet() with the base settings. A
 * failure before parsing ends up in fileError; what parsing finds stays in the sheet, and
 * refusalText() puts either into words.
 */
#include "provisioning/work_sheet_file.h"

#include "config/utf8.h"
#include "provisioning/file_kind.h"
#include "provisioning/work_sheet_text.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <string_view>

namespace quorvane {
namespace {

std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

QString WorkSheetFile::refusalText() const
{
    // Goes first: when fileError is set, parseWorkSheet() never ran and sheet says nothing about
    // the file.
    if (!fileError.isEmpty())
        return fileError;
    if (!sheet.accepted())
        return workSheetRefusalText(fileName, sheet);
    return {};
}

std::optional<QByteArray> workSheetUtf8(const QByteArray& bytes, unsigned codePage)
{
    if (firstInvalidUtf8(view(bytes)) == std::string_view::npos)
        return bytes;
#ifdef Q_OS_WIN
    // A byte order mark says UTF-8, and UTF-16 is no code page's: such a file is not read in one.
    if (!bytes.startsWith(kUtf8ByteOrderMark.data()) && !looksLikeUtf16(view(bytes)) &&
        bytes.size() > 0 && bytes.size() <= static_cast<qsizetype>(kMaxWorkSheetBytes)) {
        const UINT page = codePage != 0 ? codePage : CP_ACP;
        // The size test above limits this before it is narrowed to int, the length type
        // MultiByteToWideChar takes.
        const int size = static_cast<int>(bytes.size());
        // With no output buffer the call returns the wide characters needed. MB_ERR_INVALID_CHARS
        // makes it return 0 for bytes the page does not define, so such text ends in nullopt
        // instead of being altered silently.
        const int wide =
            ::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.constData(), size, nullptr, 0);
        if (wide > 0) {
            std::wstring text(static_cast<std::size_t>(wide), L'\0');
            ::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.constData(), size, text.data(),
                                  wide);
            return QString::fromStdWString(text).toUtf8();
        }
    }
#else
    Q_UNUSED(codePage);
#endif
    return std::nullopt;
}

std::string workSheetLabelKey(std::string_view label)
{
    const QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    return text.normalized(QString::NormalizationForm_KC).trimmed().toStdString();
}

WorkSheetFile readWorkSheetFile(const QString& path, const Profile& base)
{
    WorkSheetFile result;
    result.fileName = path;
    const PathKind kind = kindOfTarget(path);
    // Missing is let through: open() then fails and supplies the system's reason.
    if (kind != PathKind::Missing && kind != PathKind::RegularFile) {
        result.fileError = workSheetFileErrorText(path, kind, QString());
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.fileError = workSheetFileErrorText(path, PathKind::Missing, file.errorString());
        return result;
    }
    // One byte more than allowed tells a file that is too large without reading it whole.
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxWorkSheetBytes) + 1);
    // A failed read can look like a short or empty file, so the error is tested before the bytes
    // are used.
    if (file.error() != QFileDevice::NoError) {
        result.fileError = workSheetFileErrorText(path, PathKind::Missing, file.errorString());
        return result;
    }
    // Text that cannot be decoded goes to the reader as it is, which names the row.
    const std::optional<QByteArray> utf8 = workSheetUtf8(bytes);
    // Refers to utf8 or bytes without a copy; both outlive the parse, which gets only a view.
    const QByteArray& text = utf8 ? *utf8 : bytes;
    result.sheet = parseWorkSheet(view(text), base, workSheetLabelKey);
    return result;
}

} // namespace quorvane
