#pragma once

#include "cli/command_line.h"

namespace quorvane {

// quorvane-cli sheet-template [FILE]: writes a new work sheet, every column's header and one
// example row with the window's first values, to FILE or, without one (or with "-"), to standard
// output. FILE is created and never replaced: a sheet already there may hold a site's numbers.
ExitStatus writeSheetTemplate(const QString& file);

} // namespace quorvane
