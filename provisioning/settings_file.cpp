#include "provisioning/settings_file.h"

#include <QFile>
#include <QSaveFile>

#include <string_view>

quorvane::ProfileResult ReadProfileFile(const QString& path)
{
    const auto refuse = [](const QString& why) {
        return quorvane::ProfileResult{std::nullopt, why.toStdString()};
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse("cannot open the file: " + file.errorString());
    // One byte more than allowed tells a file that is too large, whatever its size claims.
    const QByteArray bytes = file.read(static_cast<qint64>(quorvane::kMaxProfileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse("cannot read the file: " + file.errorString());
    if (bytes.size() > static_cast<qsizetype>(quorvane::kMaxProfileSize))
        return refuse(
            QStringLiteral("the file is larger than %1 KiB").arg(quorvane::kMaxProfileSize / 1024));
    return quorvane::ParseProfile(std::string_view(bytes.constData(), bytes.size()));
}

bool WriteProfileFile(const QString& path, const quorvane::Profile& profile, QString* error)
{
    return WriteFileAtomically(path, QByteArray::fromStdString(quorvane::WriteProfile(profile)),
                               true, error);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly,
                         QString* error)
{
    QSaveFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // Set before any byte is written, so the content is never readable by others.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail();
    if (file.write(bytes) != bytes.size())
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
