#pragma once

#include "provisioning/wait_status.h"

#include <QScrollArea>
#include <QString>

namespace quorvane {

class ProvisioningSession;
class StatusLine;

// The status line across the bottom of the main window, in an area of a fixed height: what the
// session is doing, and the files the window last opened or saved. A longer status (several
// adapters, a warning) scrolls in the area instead of pushing into the controls above it.
class StatusView : public QScrollArea {
    Q_OBJECT
public:
    explicit StatusView(const ProvisioningSession* session, QWidget* parent = nullptr);

    // The settings file just opened or saved; a run's summary stays above it.
    void showSettingsFile(const QString& name, bool saved);
    // The file the session log or the report was just saved to, until the next device.
    void showLogSaved(const QString& name);
    void showReportSaved(const QString& name);
    void retranslate();

private:
    void show(const WaitStatus& session);

    StatusLine* m_line;
    WaitStatus m_shown;
    // The window's own part of what is shown.
    QString m_settingsFile;
    bool m_settingsSaved = false;
    QString m_logSavedTo;
    QString m_reportSavedTo;
};

} // namespace quorvane
