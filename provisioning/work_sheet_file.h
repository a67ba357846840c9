#pragma once

#include "config/work_sheet.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A work sheet read from a file and checked, or why not.
struct WorkSheetFile {
    QString fileName;  // as given
    QString fileError; // why the file could not be read, in the interface language
    WorkSheetResult sheet;

    bool accepted() const { return fileError.isEmpty() && sheet.accepted(); }
    // Everything that keeps the sheet from being used, for a message box or a console; empty when
    // accepted.
    QString refusalText() const;
};

// Reads and checks a work sheet (see parseWorkSheet), labels compared by workSheetLabelKey. Only
// a regular file is read (a named pipe would keep the program waiting), and at most one byte more
// than a sheet may have. Text that is not UTF-8 is read in the system's code page on Windows,
// where Excel saves "CSV" so (Big5 on a Traditional Chinese Windows); elsewhere it is refused,
// asking for "CSV UTF-8". The result depends on the file and base alone, not on this PC: check
// rows against this PC's addresses with thisPcErrors() when they are sent.
WorkSheetFile readWorkSheetFile(const QString& path, const Profile& base);

// What two labels are compared by: Unicode NFKC (full-width letters and digits, the ideographic
// space, Kangxi radicals and compatibility ideographs become the characters they stand for),
// then white space around it removed.
std::string workSheetLabelKey(std::string_view label);

// The sheet's bytes as UTF-8: as they are when they are UTF-8 (a byte order mark may lead),
// else on Windows decoded from codePage (0: the system's ANSI code page); nullopt when they
// cannot be decoded.
std::optional<QByteArray> workSheetUtf8(const QByteArray& bytes, unsigned codePage = 0);

} // namespace quorvane
