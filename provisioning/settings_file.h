#pragma once

#include "config/profile.h"
#include "provisioning/save_file.h"

#include <QString>

class QIODevice;

namespace quorvane {

// Where a settings file may come from: the window opens regular files only (a named pipe would
// keep it waiting); the command line also reads pipes, devices and standard input.
enum class ProfileSource { RegularFile, AnyReadable };

// Reads a settings file, all or nothing. A file larger than kMaxProfileSize is refused without
// being read whole; one that cannot be read is refused with the system's reason.
ProfileResult readProfileFile(const QString& path,
                              ProfileSource source = ProfileSource::RegularFile);
// The same from a device already open for reading, such as standard input.
ProfileResult readProfileFrom(QIODevice& device);

// Writes a settings file atomically, readable by its owner only.
bool writeProfileFile(const QString& path, const Profile& profile, FileError* error);

} // namespace quorvane
