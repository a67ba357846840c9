#pragma once

#include "provisioning/file_kind.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorvane {

// Replaces a file's content as a whole: settings files and saved session logs. The bytes go to a
// new file in the same folder, which is flushed to disk and then renamed over the name; a rename
// replaces a symbolic link put there meanwhile, it never writes through one. The name must be a
// regular file or not exist (folders on the way may be symbolic links). On failure the old file
// is as it was, nothing half-written is left, and error() says why.
class SaveFile {
public:
    explicit SaveFile(const QString& path);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // With ownerOnly the file is readable and writable by its owner alone (on Unix); else a file
    // that was there keeps its permissions.
    bool replace(const QByteArray& bytes, bool ownerOnly);
    const FileError& error() const { return m_error; }

    // For tests: called after the name was checked, before anything is written.
    static void setAfterCheckHook(std::function<void()> hook);

private:
    bool fail(const QString& reason);

    QString m_path;
    FileError m_error;
};

} // namespace quorvane
