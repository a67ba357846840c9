#pragma once

#include "config/work_sheet.h"

#include <QString>

namespace quorvane {

// What is wrong with a work sheet, in the interface language: one sentence naming the row (as the
// spreadsheet numbers it), the column and the rule.
QString workSheetErrorText(const WorkSheetError& error);

// Every error a refused sheet names, one a line, then how many more there are.
QString workSheetErrorsText(const WorkSheetResult& result);

// The whole refusal of the sheet in fileName, errors included: "Cannot use the work sheet ...".
QString workSheetRefusalText(const QString& fileName, const WorkSheetResult& result);

enum class PathKind;

// Why the work sheet in fileName could not be read: what the path names when it is not a regular
// file, else the system's reason.
QString workSheetFileErrorText(const QString& fileName, PathKind kind, const QString& reason);

} // namespace quorvane
