/*
 * Reads settings into a profile or a reason for refusing them, and writes them through SaveFile.
 * readProfileFile() judges the path and opens it, then leaves size limit and parsing to
 * readProfileFrom().
 */
#include "provisioning/settings_file.h"

#include <QFile>

#include <string_view>

namespace quorvane {

namespace {

ProfileResult refuse(const QString& why)
{
    return ProfileResult{std::nullopt, why.toStdString()};
}

} // namespace

ProfileResult readProfileFile(const QString& path, ProfileSource source)
{
    const PathKind kind = kindOfTarget(path);
    // A missing file passes this check, so that open() fails and gives the system's reason.
    if (source == ProfileSource::RegularFile && kind != PathKind::Missing &&
        kind != PathKind::RegularFile)
        return refuse(QStringLiteral("it is %1, not a regular file").arg(pathKindName(kind)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse("cannot open the file: " + file.errorString());
    return readProfileFrom(file);
}

ProfileResult readProfileFrom(QIODevice& device)
{
    // One byte more than allowed tells a file that is too large, whatever its size claims. A pipe
    // gives its bytes in pieces: read until its end or past the limit.
    const qint64 limit = static_cast<qint64>(kMaxProfileSize) + 1;
    QByteArray bytes;
    while (bytes.size() < limit) {
        // Asking just for what is left keeps bytes from growing past the limit.
        const QByteArray piece = device.read(limit - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // An empty piece means the end or a failure; a file device's error() tells which, before part
    // of a file is parsed.
    const auto* file = qobject_cast<QFileDevice*>(&device);
    if (file && file->error() != QFileDevice::NoError)
        return refuse("cannot read the file: " + device.errorString());
    // Exactly kMaxProfileSize bytes pass; the one extra byte refuses the file.
    if (bytes.size() > static_cast<qsizetype>(kMaxProfileSize))
        return refuse(QStringLiteral("the file is larger than %1 KiB").arg(kMaxProfileSize / 1024));
    return parseProfile(std::string_view(bytes.constData(), bytes.size()));
}

bool writeProfileFile(const QString& path, const Profile& profile, FileError* error)
{
    SaveFile file(path);
    if (file.replace(QByteArray::fromStdString(writeProfile(profile)), true))
        return true;
    // Callers may pass nullptr when the reason does not matter.
    if (error)
        *error = file.error();
    return false;
}

} // namespace quorvane
