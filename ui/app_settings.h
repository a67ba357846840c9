#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// What the window remembers between starts, through QSettings: under
// HKEY_CURRENT_USER\Software\Quorvane\Quorvane on Windows, in ~/.config/Quorvane/Quorvane.conf
// on Linux. Nothing else is written anywhere. Only habits are kept (the language, the recent files, the
// folders of the file dialogs), never a setting that would change what is sent.
class AppSettings {
public:
    // The interface language last chosen, as Translations::use() names it; empty (English) on the
    // first start.
    static QString language();
    static void setLanguage(const QString& name);

    // Settings files and work sheets opened or saved last, the newest first, at most
    // kMaxRecentFiles, each named once.
    static constexpr int kMaxRecentFiles = 8;
    static QStringList recentFiles();
    static void addRecentFile(const QString& path);
    static void removeRecentFile(const QString& path);
    static void clearRecentFiles();

    // The folder a kind of file dialog (named by the files it offers: "json", "csv", "pdf") last
    // used; empty before the first.
    static QString folder(const QString& kind);
    static void setFolder(const QString& kind, const QString& folder);

    // For tests: keeps everything in this INI file instead; empty goes back to the system's place.
    static void setTestFile(const QString& path);
};

} // namespace quorvane
