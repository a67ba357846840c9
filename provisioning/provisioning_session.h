#pragma once

#include "config/profile.h"
#include "config/work_sheet.h"
#include "delivery/answered_devices.h"
#include "provisioning/provisioning_run.h"
#include "provisioning/session_log.h"
#include "provisioning/wait_status.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quorvane {

// One job of configuring devices, as the window and quorvane-cli send both drive it: the work
// sheet open (its rows with their labels, the row the next device gets, the settings its empty
// cells take), the run waiting for devices, the devices held off after their answer (across runs,
// and those a log names), the records of every device configured and their hardware addresses,
// which this PC learns a moment after each answer. What changed is signalled; the front ends only
// show it. Texts meant for the user are in the interface language; those in the signals' message
// arguments are English, for logs and consoles.
class ProvisioningSession : public QObject {
    Q_OBJECT
public:
    // options: the port, the count and the times of every run (nextRow, answered, record and
    // notSent are the session's own). second: how long one of the status's seconds lasts; tests
    // pass a short one.
    explicit ProvisioningSession(const RunOptions& options,
                                 std::chrono::milliseconds second = std::chrono::seconds(1),
                                 QObject* parent = nullptr);
    ~ProvisioningSession() override;

    // The work sheet. Opening one starts at its first row; base is what the rows' empty cells
    // took, which another sheet opened over it takes too. Not while running.
    void openSheet(const QString& fileName, const std::vector<WorkSheetRow>& rows,
                   const Profile& base);
    void closeSheet();
    bool hasSheet() const { return m_sheet.has_value(); }
    QString sheetFile() const;
    std::optional<Profile> sheetBase() const;
    int sheetRowCount() const;
    // The open sheet's rows; nullptr without one.
    const std::vector<WorkSheetRow>* sheetRows() const
    {
        return m_sheet ? &m_sheet->rows : nullptr;
    }
    // The row the next device gets, counted from 0 (sheetRowCount() once every row is done), and
    // the row itself; nullptr when there is none.
    int nextSheetRow() const { return m_sheet ? m_sheet->next : 0; }
    const WorkSheetRow* nextRow() const;
    void skipRow();
    // Moves the cursor to the row counted from 0, or to the first row on the spreadsheet's row
    // (the header is row 1) or after it.
    void startAtRow(int row);
    void startAtSpreadsheetRow(int row);

    // A device answered ago (by an earlier run, as a log says) is held off for the rest of the
    // hold-off, as if this session had answered it; by its hardware address when the log names one.
    void holdOff(const QHostAddress& device, std::chrono::milliseconds ago,
                 const QString& hardwareAddress = QString());

    // What a job gave before, as the log it appends to says (the session's own records count
    // too): a static address given is not given to another device, and a sheet's row whose label
    // was given on that sheet is done: runs pass over it unless redoRows is set. sheet is the
    // sheet's file name without its folder, compared without regard to letter case; an empty one
    // (a row from before the log named sheets) counts for every sheet.
    void addGiven(const std::optional<Ipv4Octets>& address, const QString& label,
                  const QString& sheet);
    // Without redo, the cursor passes over the rows done at once.
    void setRedoRows(bool redo);
    bool isRowDone(const WorkSheetRow& row) const;
    // The device given the row's static address before, when it is not the row's own (another
    // label, or the same label on another sheet); nothing when none is. A row given to none but
    // itself may be sent again.
    std::optional<GivenDevice> otherHolder(const WorkSheetRow& row) const;
    // How many of the open sheet's rows are done, and how many a run would send from the cursor on.
    int doneRowCount() const;
    int rowsLeft() const;

    // Called with each device's record just before its packet goes out; false: it could not be
    // kept, the packet is not sent and the run ends (recordNotKept follows). withdraw: the packet
    // of the record last kept could not be sent after all.
    void setRecordKeeper(std::function<bool(const ConfiguredDevice&)> keep,
                         std::function<void()> withdraw);

    // Waits for one device, or for one after another, and sends it settings; with a work sheet
    // each device gets the next row instead, and the run ends after the last.
    void start(const Profile& settings, bool severalDevices);
    // Ends the wait, if any, without sending.
    void stop();
    bool isRunning() const { return m_running; }
    bool severalDevices() const { return m_severalDevices; }
    // The run going on, or the last one (its counts stay readable); nullptr before the first.
    const ProvisioningRun* run() const { return m_run; }
    quint16 port() const { return m_options.port; }

    const WaitStatus& status() const { return m_status; }
    // Every device configured in this session, in order.
    const SessionLog& records() const { return m_records; }

    // The job a report records: the devices of the runs of the work sheet opened last in it (open
    // or not), or, when it had none, those configured since the last report (reportSaved()); a job
    // begins with the session and with startNewJob(). Never another sheet's devices.
    QList<ConfiguredDevice> jobDevices() const;
    // The work sheet opened last in this job; empty when it had none.
    const QString& jobSheetFile() const { return m_jobSheetFile; }
    void reportSaved();
    // Ends the job: the sheet is closed, and the next report starts empty. Not while running.
    void startNewJob();
    // Whether a record's hardware address may still come; its deviceUpdated() follows when it came
    // or the wait for it ended.
    bool awaitsHardwareAddress(int record) const;
    // Reads this PC's neighbour table now for the records that wait.
    void readHardwareAddresses();
    // Records a configured device, its hardware address as this PC knows it and awaited while it
    // may still come; deviceConfigured() follows. Runs record their devices so; benchmarks fill
    // the records with it.
    int addRecord(const ConfiguredDevice& device);

signals:
    // A sheet was opened or closed, or the row the next device gets changed.
    void sheetChanged();
    void statusChanged(const WaitStatus& status);
    void runningChanged(bool running);
    // records()[record] was added; it has its sheet row's label.
    void deviceConfigured(int record);
    // The wait for records()[record]'s hardware address ended: it is filled in, or stays unknown.
    void deviceUpdated(int record);
    // With several devices and a static address: the address the next device gets.
    void nextAddressChanged(const Ipv4Octets& address);
    // The subnet has no address left: one left in a form would go to the next device.
    void addressesUsedUp();
    // The run ended by itself (its one device, its count, the sheet's last row, the subnet used
    // up); message as ProvisioningRun::finished gives it.
    void finished(RunEnd why, const QString& message);
    // The port could not be bound; reason is the system's.
    void failed(const QString& reason);
    // The address to give may not be given; nothing was sent to the device.
    void addressRefused(const RefusedAddress& refused);
    // The record keeper refused this device's record; it was not sent its packet.
    void recordNotKept(const ConfiguredDevice& device);
    // Nothing arrived in the first while: time to say what usually keeps devices out.
    void noAnnouncement();
    // The announcing device's hardware address is being confirmed before it is answered.
    void confirmingHardware(const QHostAddress& device);

private:
    struct Sheet {
        QString fileName;
        std::vector<WorkSheetRow> rows;
        Profile base;
        int next = 0;
    };
    struct AwaitedAddress {
        int record;
        QElapsedTimer since;
    };

    bool keepRecord(const ConfiguredDevice& device);
    void onDeviceConfigured(const ConfiguredDevice& device);
    void onDeviceResent(const ConfiguredDevice& device);
    void onRunFinished(RunEnd why, const QString& message);
    void onRunFailed(const QString& reason);
    void onAddressRefused(const RefusedAddress& refused);
    void endRun();
    void setPhase(WaitStatus::Phase phase);
    void updateWaiting();
    void updateSheetStatus();
    void publish();
    void moveCursor(int row);
    int rowToSendFrom(int from) const;
    void passDoneRows();
    QString subnetUsedUpText() const;
    QString givenBeforeText(const RefusedAddress& refused) const;

    RunOptions m_options;
    std::chrono::milliseconds m_second;
    std::optional<Sheet> m_sheet;
    AnsweredDevices m_answered; // held off across runs: a device restarts for seconds
    std::function<bool(const ConfiguredDevice&)> m_keep;
    std::function<void()> m_withdraw;
    ProvisioningRun* m_run = nullptr;
    bool m_running = false;
    bool m_severalDevices = false;
    // The address given last in this run (the settings' before the first device), and its prefix.
    Ipv4Octets m_lastAddress{};
    int m_lastPrefix = 0;
    WaitStatus m_status;
    QTimer m_tick; // the running time while waiting
    QElapsedTimer m_waiting;
    SessionLog m_records;
    QList<AwaitedAddress> m_awaited;
    QString m_jobSheetFile;
    int m_jobStart = 0;     // the first record of the job
    int m_reportedUpTo = 0; // the records a report without a sheet held
    QHash<quint32, QList<GivenDevice>> m_givenAddresses;
    QSet<QString> m_givenLabels; // labelKey(label, sheet) of each label given
    bool m_redoRows = false;
    QTimer m_hardwareTimer;
};

} // namespace quorvane
