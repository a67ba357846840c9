#pragma once

#include <QString>

namespace quorvane {

// A reason the system gave (a socket's or a file's error string) in the interface language, for a
// line of its own after "Reason:". The common ones have texts of the program's catalogue; any
// other stays as the system wrote it.
QString systemReason(const QString& reason);

} // namespace quorvane
