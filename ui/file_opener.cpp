#include "ui/file_opener.h"

#include "config/utf8.h"
#include "provisioning/file_kind.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace quorvane {

namespace {

// Enough to pass over a byte order mark and the blank lines before a settings file's '{'.
constexpr qint64 kSniffBytes = 4096;

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

FileOpener::FileOpener(QWidget* window, QAction* settingsEntry, Open openSettings,
                       QAction* sheetEntry, Open openSheet)
    : QObject(window), m_window(window), m_settingsEntry(settingsEntry),
      m_openSettings(std::move(openSettings)), m_sheetEntry(sheetEntry),
      m_openSheet(std::move(openSheet))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

FileOpener::Kind FileOpener::kindOf(const QString& path)
{
    // A named pipe would keep the window waiting: only a regular file is read here.
    const Kind byName = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
                            ? Kind::Settings
                            : Kind::WorkSheet;
    QFile file(path);
    if (kindOfTarget(path) != PathKind::RegularFile || !file.open(QIODevice::ReadOnly))
        return byName;
    QByteArray start = file.read(kSniffBytes);
    if (start.startsWith(kUtf8ByteOrderMark.data()))
        start.remove(0, int(kUtf8ByteOrderMark.size()));
    for (const char c : start) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{' ? Kind::Settings : Kind::WorkSheet;
    }
    return Kind::WorkSheet;
}

void FileOpener::open(const QString& path)
{
    const Kind kind = kindOf(path);
    QAction* entry = kind == Kind::Settings ? m_settingsEntry : m_sheetEntry;
    if (!entry->isEnabled()) {
        Messages::show(m_window,
                       tr("Cannot open %1 now: “%2” cannot be used while the window "
                          "waits for a device or a work sheet is open.")
                           .arg(QFileInfo(path).fileName(), FileDialogs::titleOf(entry->text())));
        return;
    }
    if (kind == Kind::Settings)
        m_openSettings(path);
    else
        m_openSheet(path);
}

void FileOpener::openAll(const QStringList& paths)
{
    for (const QString& path : paths)
        open(path);
}

bool FileOpener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (!localFiles(enter->mimeData()).isEmpty())
            enter->acceptProposedAction();
        return true;
    }
    if (watched == m_window && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        drop->acceptProposedAction();
        openAll(files);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvane
