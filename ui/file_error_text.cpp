#include "ui/file_error_text.h"

namespace {

const LanguageText kNotRegular = {"It is %1, not a regular file. Nothing was written to it.",
                                  "這是%1，不是一般檔案，未寫入任何內容。"};
const LanguageText kNotRegularToOpen = {"It is %1, not a regular file.", "這是%1，不是一般檔案。"};
const LanguageText kReason = {"%1", "原因：%1"};
const LanguageText kUnchanged = {"\nThe file that was there is unchanged.", "\n原有的檔案未變更。"};

LanguageText KindName(PathKind kind)
{
    switch (kind) {
    case PathKind::SymbolicLink:
        return {"a symbolic link", "符號連結"};
    case PathKind::Folder:
        return {"a folder", "資料夾"};
    case PathKind::Fifo:
        return {"a named pipe (FIFO)", "具名管道（FIFO）"};
    case PathKind::Device:
        return {"a device (a special file of the system)", "系統的特殊檔案"};
    case PathKind::Socket:
        return {"a socket", "通訊端（socket）"};
    case PathKind::Missing:
    case PathKind::RegularFile:
    case PathKind::Other:
        break;
    }
    return {"something else", "其他類型的項目"};
}

} // namespace

QString FileErrorText(const FileError& error, Language language)
{
    if (error.refusedForKind())
        return kNotRegular.in(language).arg(KindName(error.kind).in(language));
    const QString reason = kReason.in(language).arg(error.reason);
    return error.kind == PathKind::RegularFile ? reason + kUnchanged.in(language) : reason;
}

QString NotARegularFileText(PathKind kind, Language language)
{
    return kNotRegularToOpen.in(language).arg(KindName(kind).in(language));
}
