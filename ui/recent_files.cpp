#include "ui/recent_files.h"

#include "ui/app_settings.h"
#include "ui/messages.h"
#include "ui/object_names.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>

namespace quorvane {

RecentFilesMenu::RecentFilesMenu(QWidget* window) : QMenu(window), m_window(window)
{
    setObjectName(QLatin1String(ObjectNames::kOpenRecentMenu));
    // Filled as it opens, so that it shows what another start of the program added meanwhile.
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
    retranslate();
}

void RecentFilesMenu::retranslate()
{
    setTitle(tr("Open R&ecent"));
}

void RecentFilesMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMenu::changeEvent(event);
}

void RecentFilesMenu::fill()
{
    clear();
    const QStringList files = AppSettings::recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QFileInfo file(files[i]);
        // "&1 site.json   (C:\Users\...\Sites)": a name's own & is doubled, not taken as mnemonic.
        QString name = file.fileName();
        name.replace('&', QStringLiteral("&&"));
        QString folder = QDir::toNativeSeparators(file.absolutePath());
        folder.replace('&', QStringLiteral("&&"));
        QAction* entry = addAction(QStringLiteral("&%1 %2   (%3)").arg(i + 1).arg(name, folder));
        const QString path = files[i];
        connect(entry, &QAction::triggered, this, [this, path] { choose(path); });
    }
    if (files.isEmpty())
        addAction(tr("No files yet"))->setEnabled(false);
    addSeparator();
    QAction* clearList =
        addAction(tr("&Clear List"), this, [] { AppSettings::clearRecentFiles(); });
    clearList->setObjectName(QLatin1String(ObjectNames::kClearRecentAction));
    clearList->setEnabled(!files.isEmpty());
}

void RecentFilesMenu::choose(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        AppSettings::removeRecentFile(path);
        Messages::show(m_window,
                       tr("%1 is no longer there, so it was taken off the recent "
                          "files:\n%2")
                           .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(path)));
        return;
    }
    emit fileChosen(path);
}

} // namespace quorvane
