#pragma once

#include "provisioning/save_file.h"
#include "ui/language.h"

// Why a file was not saved or opened, in the interface language: what the path names when it is
// not a regular file, else the system's reason.
QString FileErrorText(const FileError& error, Language language);
// "It is a named pipe (FIFO), not a regular file."
QString NotARegularFileText(PathKind kind, Language language);
