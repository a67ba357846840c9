#pragma once

#include "provisioning/file_kind.h"

#include <QString>

namespace quorvane {

// Why a file was not saved or opened, in the interface language: what the path names when it is
// not a regular file, else the system's reason on a line of its own.
QString fileErrorText(const FileError& error);
// "It is a named pipe (FIFO), not a regular file."
QString notARegularFileText(PathKind kind);

} // namespace quorvane
