#pragma once

#include "config/profile.h"
#include "config/work_sheet.h"
#include "provisioning/provisioning_run.h"
#include "ui/report_job.h"
#include "ui/wait_status.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

class QScrollArea;
class QTimer;
class QWidget;

namespace quorvane {

class SessionLogModel;
class SessionLogWindow;
class StatusLine;

// Set Config's wait for devices and what it leaves: owns the ProvisioningRun while sending, the
// status line that tells how it goes, the session log of every device configured since the
// program started (one model, shown by the log window), and the question whether to save that
// log before quitting. Messages go to the window it was made for.
class RunController : public QObject {
    Q_OBJECT
public:
    // devicePort is where the device's announcement is awaited; 0 waits on a port the system
    // picks, which the status line names. timeUnit is how long one of the window's seconds lasts
    // (the running time, the hint after 15 s, the hold-off between devices). Tests pass port 0
    // and a short second.
    RunController(quint16 devicePort, std::chrono::milliseconds timeUnit, QWidget* window);

    // The status line in its area, for the window to place.
    QScrollArea* statusArea() const { return m_area; }
    bool isRunning() const { return m_run != nullptr; }

    // Waits for one device, or for one after another, and sends it these settings.
    void start(const quorvane::Profile& profile, bool severalDevices);
    // Stop: ends the wait; after the one device's answer, says so in a message.
    void stop();
    // Ends the wait, if any, without a word: the window closes.
    void end();

    // The work sheet the window sends from: each device gets the next row, and the session log
    // its label. Opening one starts at its first row.
    void openSheet(const QString& fileName, const std::vector<WorkSheetRow>& rows);
    void closeSheet();
    bool hasSheet() const { return !m_sheetFile.isEmpty(); }
    const QString& sheetFile() const { return m_sheetFile; }
    int sheetRowCount() const { return static_cast<int>(m_sheetRows.size()); }
    // The row the next device gets, counted from 0 (sheetRowCount() once every row is done), and
    // the row itself; nullptr when there is none.
    int nextSheetRow() const { return m_nextRow; }
    const WorkSheetRow* nextRow() const;
    void skipRow();
    void startAtRow(int row);

    // The settings file just opened or saved, in the status line; a run's summary stays.
    void showSettingsFile(const QString& name, bool saved);
    void showLogWindow();
    // Saves the whole log to a file the user names; true once every byte is on disk.
    bool saveLog();
    // Saves the report of every device configured, a PDF, to a file the user names.
    bool saveReport();
    const SessionLogModel* log() const { return m_log; }
    // Asks whether to save a log that holds devices not yet saved; false: the user keeps the
    // window open.
    bool mayQuit();
    void retranslate();

signals:
    void runningChanged(bool running);
    // The address a run of several devices gives next.
    void nextAddressChanged(const quorvane::Ipv4Octets& address);
    // The run gave the subnet's last address: left in the field, it would go to the next device.
    void addressesUsedUp();
    // A work sheet was opened or closed, or its next row changed.
    void sheetChanged();

private:
    QString saveRecord(const QString& title, const QString& namePattern, const QString& filter,
                       bool ownerOnly, const std::function<QByteArray()>& bytes);
    ReportJob reportJob() const;
    void onDeviceConfigured(const ConfiguredDevice& device);
    void onRunFinished(RunEnd why, const QString& message);
    void onRunFailed(const QString& reason);
    void onAddressRefused(const RefusedAddress& refused);
    void updateStatus();
    void showPhase(WaitStatus::Phase phase);
    void endRun();
    void showSheet();
    void watchHardwareAddresses();

    quint16 m_devicePort;
    std::chrono::milliseconds m_timeUnit;
    QWidget* m_window;
    StatusLine* m_status;
    QScrollArea* m_area;
    QTimer* m_tick; // refreshes the status line while waiting
    QElapsedTimer m_waiting;
    WaitStatus m_waitStatus;
    SessionLogModel* m_log;     // every device configured since the program started
    qsizetype m_savedRows = 0;  // of the log, in the file last saved
    AnsweredDevices m_answered; // held off across runs: a device restarts for seconds
    SessionLogWindow* m_logWindow = nullptr;
    ProvisioningRun* m_run = nullptr; // set exactly while sending
    bool m_severalDevices = false;
    // The address given last in this run (the profile's before the first device), and its prefix.
    std::pair<quorvane::Ipv4Octets, int> m_lastGiven{};
    bool m_succeeded = false;
    QHostAddress m_deviceAddress;
    QString m_sheetFile;   // the work sheet open, if any
    QString m_reportSheet; // the one opened last, which the report names
    std::vector<WorkSheetRow> m_sheetRows;
    int m_nextRow = 0;
    // Rows of the log whose device's hardware address may still come, and since when.
    QList<std::pair<int, QElapsedTimer>> m_awaitingHardware;
    QTimer* m_hardwareTimer;
};

} // namespace quorvane
