/*
 * Each getter and setter opens its own QSettings through openSettings() and touches one key; the
 * object's destruction writes a change out. No settings object is kept, so a new testFile() path
 * takes effect at the next call. Adding or removing a recent file reads the whole list, edits the
 * copy and stores it back through storeRecent().
 */
#include "ui/app_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace quorvane {

namespace {

const char kLanguageKey[] = "language";
const char kRecentFilesKey[] = "recentFiles";
const char kFoldersGroup[] = "fileDialogs";

QString& testFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openSettings()
{
    if (!testFile().isEmpty())
        return std::make_unique<QSettings>(testFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

Qt::CaseSensitivity fileNameCase()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

void storeRecent(QStringList files)
{
    while (files.size() > AppSettings::kMaxRecentFiles)
        files.removeLast();
    openSettings()->setValue(QLatin1String(kRecentFilesKey), files);
}

QStringList without(QStringList files, const QString& path)
{
    // The path is made absolute and its dot segments resolved before comparing: with /w as the
    // working directory, "a/../b.json" becomes "/w/b.json" and matches that entry.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    files.removeIf([&clean](const QString& file) {
        return QString::compare(QDir::cleanPath(QDir::fromNativeSeparators(file)), clean,
                                fileNameCase()) == 0;
    });
    return files;
}

} // namespace

QString AppSettings::language()
{
    return openSettings()->value(QLatin1String(kLanguageKey)).toString();
}

void AppSettings::setLanguage(const QString& name)
{
    openSettings()->setValue(QLatin1String(kLanguageKey), name);
}

QStringList AppSettings::recentFiles()
{
    QStringList files = openSettings()->value(QLatin1String(kRecentFilesKey)).toStringList();
    // Empty entries go before the count is cut, so they take none of the eight places.
    files.removeAll(QString());
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    return files;
}

void AppSettings::addRecentFile(const QString& path)
{
    // Taking the old entry out first moves a reopened file to the front instead of listing it
    // twice; a ninth file pushes the last one out.
    QStringList files = without(recentFiles(), path);
    files.prepend(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    storeRecent(files);
}

void AppSettings::removeRecentFile(const QString& path)
{
    storeRecent(without(recentFiles(), path));
}

void AppSettings::clearRecentFiles()
{
    openSettings()->remove(QLatin1String(kRecentFilesKey));
}

QString AppSettings::folder(const QString& kind)
{
    return openSettings()->value(QLatin1String(kFoldersGroup) + '/' + kind).toString();
}

void AppSettings::setFolder(const QString& kind, const QString& folder)
{
    openSettings()->setValue(QLatin1String(kFoldersGroup) + '/' + kind, folder);
}

void AppSettings::setTestFile(const QString& path)
{
    testFile() = path;
}

} // namespace quorvane
