#pragma once

#include "config/profile.h"

#include <QByteArray>
#include <QString>

// Reads a settings file, all or nothing. A file larger than kMaxProfileSize is refused without
// being read whole; one that cannot be read is refused with the system's reason.
quorvane::ProfileResult ReadProfileFile(const QString& path);

// Writes a settings file atomically, readable by its owner only.
bool WriteProfileFile(const QString& path, const quorvane::Profile& profile, QString* error);

// Replaces the file's content as a whole: the bytes go to a new file beside it, which takes the
// file's place only once everything is on disk. When anything fails (no permission, a full disk),
// the old file is as it was, nothing half-written is left, and error says why. With ownerOnly the
// file is readable and writable by its owner alone (on Unix).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly,
                         QString* error);
