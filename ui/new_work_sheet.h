#pragma once

#include "config/profile.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace quorvane {

// File → New Work Sheet…: asks where to save a new work sheet, writes it (every column's header and
// one example row with the form's values, workSheetTemplate) and offers to open it in the program
// the system opens CSV files with, Excel on most installers' PCs.
class NewWorkSheet {
    Q_DECLARE_TR_FUNCTIONS(NewWorkSheet)
public:
    // True once the sheet is on disk; path then names it.
    static bool create(QWidget* window, const QString& caption, const Profile& example,
                       QString* path = nullptr);
};

} // namespace quorvane
