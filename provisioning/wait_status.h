#pragma once

#include "provisioning/configured_device.h"

#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace quorvane {

// What is known about the current or last wait for a device: the session keeps it, the window's
// status line shows it (see statusText).
struct WaitStatus {
    enum class Phase { Ready, Waiting, Configured, PortError, Stopped, Ended };

    Phase phase = Phase::Ready;
    quint16 port = 0;
    // While waiting.
    int elapsedSeconds = 0;
    QList<LocalAddress> thisPc; // the addresses to show
    int ignored = 0;            // datagrams that were not an announcement
    int tooClose = 0;           // announcements too soon after the last answer
    QHostAddress heldOff;       // a device just configured that still announces, if any
    int heldOffSecondsAgo = 0;  // when it was configured
    QHostAddress confirming;    // a device whose hardware address is confirmed before its answer
    bool noAnnouncementHint = false;
    QStringList firewallCommands; // to name in the hint
    int configured = 0;           // devices answered in this run
    // The last device answered.
    QHostAddress device;
    QTime answeredAt;
    std::optional<LocalAddress> via; // the PC's address in the device's network, if any
    // Why the port could not be bound, or why a run of several devices ended.
    QString reason;
    // The settings file last opened or saved since the last run began, if any.
    QString settingsFile;
    bool settingsSaved = false;
    // The file the session log was just saved to, until the next device is configured.
    QString logSavedTo;
    // The file the report was just saved to, likewise.
    QString reportSavedTo;
    // The work sheet open in the window, if any: its file name, how many rows it has, which of
    // them the next device gets (from 1; past the last once every row is done), that row's number
    // as the spreadsheet shows it (the header is row 1; 0 once every row is done) and its label.
    QString sheetFile;
    int sheetRows = 0;
    int sheetNext = 0;
    int sheetNextRow = 0;
    QString sheetLabel;
};

} // namespace quorvane
Q_DECLARE_METATYPE(quorvane::WaitStatus)
