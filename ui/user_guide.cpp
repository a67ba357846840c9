/*
 * Finds the guide's page for the current language and hands it to the desktop to open, on request
 * or on an unclaimed F1. open asks pagePath for that language's page, then for the English one,
 * and reports to the window when no page exists or nothing opens it.
 */
#include "ui/user_guide.h"

#include "translations/translations.h"
#include "ui/desktop_opener.h"
#include "ui/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

namespace quorvane {

namespace {

// Where the pages are, relative to the programs: beside them (Windows), or in the share folder
// beside bin/ (Linux, and the build tree).
const char* const kGuideFolders[] = {".", "../share/doc/quorvane"};

QString pageName(const QString& language)
{
    return language.isEmpty() ? QStringLiteral("user-guide.html")
                              : QStringLiteral("user-guide.%1.html").arg(language);
}

} // namespace

UserGuide::UserGuide(QWidget* window) : QObject(window), m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

UserGuide::~UserGuide()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QString UserGuide::pagePath(const QString& language)
{
    const QDir programs(QCoreApplication::applicationDirPath());
    // The first folder holding the page wins. From /usr/bin the second one gives
    // /usr/share/doc/quorvane/user-guide.html once cleanPath has removed the "..".
    for (const char* folder : kGuideFolders) {
        const QFileInfo page(programs.filePath(QLatin1String(folder) + '/' + pageName(language)));
        if (page.isFile())
            return QDir::cleanPath(page.absoluteFilePath());
    }
    return QString();
}

void UserGuide::open()
{
    QString page = pagePath(Translations::current());
    if (page.isEmpty())
        page = pagePath(QString());
    if (page.isEmpty()) {
        // Names the current language's page, though the English one was looked for as well.
        Messages::show(m_window, tr("The user guide is not installed with this copy of Quorvane "
                                    "(%1 was not found beside the program).")
                                     .arg(pageName(Translations::current())));
        return;
    }
    if (!DesktopOpener::open(QUrl::fromLocalFile(page)))
        Messages::show(m_window, tr("The user guide could not be shown: no web browser opened "
                                    "it.\nIt is the file %1.")
                                     .arg(QDir::toNativeSeparators(page)));
}

// An F1 that no shortcut took: pressed in a dialog, a message box or an open menu.
bool UserGuide::eventFilter(QObject* watched, QEvent* event)
{
    // Qt also sends key presses to window objects that are not widgets; those pass on, and the
    // press is handled when it reaches a widget.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            open();
            // Taking the event keeps it from going on to parent widgets, where this filter would
            // see it again and open the guide a second time.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvane
