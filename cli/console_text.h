#pragma once

#include <QString>

#include <cstdio>

namespace quorvane {

// Writes text to standard output or standard error as UTF-8. A Windows console is given the text
// as UTF-16 instead: it would show UTF-8 bytes in its own code page (Big5 on a Taiwanese Windows),
// and adapter names there are Chinese ("乙太網路"), as are many file names.
void printText(std::FILE* stream, const QString& text);

} // namespace quorvane
