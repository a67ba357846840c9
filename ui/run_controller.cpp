#include "ui/run_controller.h"

#include "provisioning/config_text.h"
#include "provisioning/hardware_address.h"
#include "provisioning/settings_file.h"
#include "ui/file_dialogs.h"
#include "ui/file_error_text.h"
#include "ui/messages.h"
#include "ui/report_document.h"
#include "ui/session_log_model.h"
#include "ui/session_log_window.h"
#include "ui/status_line.h"
#include "ui/system_reason.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScrollArea>
#include <QTimer>

namespace quorvane {

RunController::RunController(quint16 devicePort, std::chrono::milliseconds timeUnit,
                             QWidget* window)
    : QObject(window), m_devicePort(devicePort), m_timeUnit(timeUnit), m_window(window),
      m_status(new StatusLine(window)), m_area(StatusLine::InArea(m_status, window)),
      m_tick(new QTimer(this)), m_log(new SessionLogModel(this)), m_hardwareTimer(new QTimer(this))
{
    m_tick->setInterval(m_timeUnit);
    connect(m_tick, &QTimer::timeout, this, &RunController::updateStatus);
    m_hardwareTimer->setInterval(50);
    connect(m_hardwareTimer, &QTimer::timeout, this, &RunController::watchHardwareAddresses);
    m_status->setStatus(m_waitStatus);
}

void RunController::retranslate()
{
    m_status->setStatus(m_waitStatus);
}

void RunController::start(const quorvane::Profile& profile, bool severalDevices)
{
    m_succeeded = false;
    m_severalDevices = severalDevices;
    m_lastGiven = {profile.address, profile.prefix};
    RunOptions options;
    options.port = m_devicePort;
    options.severalDevices = severalDevices;
    options.holdOff = kDefaultHoldOff.count() * m_timeUnit;
    options.hintAfter = kDefaultHintAfter.count() * m_timeUnit;
    options.minInterval = kDefaultMinInterval.count() * m_timeUnit;
    options.refreshEvery = 2 * m_timeUnit;
    options.answered = &m_answered;
    // With a work sheet the devices get its rows from the next one on.
    for (std::size_t row = static_cast<std::size_t>(m_nextRow);
         hasSheet() && row < m_sheetRows.size(); ++row)
        options.rows.push_back(m_sheetRows[row].profile);
    m_run = new ProvisioningRun(profile, options, this);
    connect(m_run, &ProvisioningRun::deviceConfigured, this, &RunController::onDeviceConfigured);
    connect(m_run, &ProvisioningRun::nextAddressChanged, this, &RunController::nextAddressChanged);
    connect(m_run, &ProvisioningRun::finished, this, &RunController::onRunFinished);
    connect(m_run, &ProvisioningRun::failed, this, &RunController::onRunFailed);
    connect(m_run, &ProvisioningRun::addressRefused, this, &RunController::onAddressRefused);
    connect(m_run, &ProvisioningRun::noAnnouncement, this, &RunController::updateStatus);
    connect(m_run, &ProvisioningRun::confirmingHardware, this, &RunController::updateStatus);
    connect(m_run, &ProvisioningRun::thisPcChanged, this, [this] {
        m_waitStatus.thisPc = m_run->thisPc();
        m_waitStatus.firewallCommands = m_run->firewallCommands();
        updateStatus();
    });
    m_run->start();

    m_waitStatus = WaitStatus();
    m_waitStatus.port = m_run->isWaiting() ? m_run->localPort() : m_devicePort;
    m_waitStatus.thisPc = m_run->thisPc();
    m_waitStatus.firewallCommands = m_run->firewallCommands();
    showSheet();
    m_waiting.start();
    m_tick->start();
    showPhase(WaitStatus::Phase::Waiting);
    emit runningChanged(true);
}

// Once a tick while waiting: the running time, what arrived, and the hint when nothing did.
void RunController::updateStatus()
{
    if (!m_run)
        return;
    m_waitStatus.elapsedSeconds = static_cast<int>(m_waiting.elapsed() / m_timeUnit.count());
    m_waitStatus.ignored = m_run->ignoredCount();
    m_waitStatus.tooClose = m_run->tooCloseCount();
    m_waitStatus.confirming = m_run->confirming();
    m_waitStatus.noAnnouncementHint = m_run->noAnnouncementYet();
    const std::optional<HeldOffDevice> held = m_run->heldOffDevice();
    m_waitStatus.heldOff = held ? held->device : QHostAddress();
    m_waitStatus.heldOffSecondsAgo =
        held ? static_cast<int>(held->answeredAgo.count() / m_timeUnit.count()) : 0;
    m_status->setStatus(m_waitStatus);
}

void RunController::showPhase(WaitStatus::Phase phase)
{
    m_waitStatus.phase = phase;
    if (phase != WaitStatus::Phase::Waiting)
        m_tick->stop();
    m_status->setStatus(m_waitStatus);
}

// Ends the wait, if any, without sending; nothing the run does afterwards reaches the window.
void RunController::endRun()
{
    if (!m_run)
        return;
    m_run->stop();
    m_run->deleteLater();
    m_run = nullptr;
    m_tick->stop();
    emit runningChanged(false);
}

void RunController::end()
{
    endRun();
}

void RunController::stop()
{
    endRun();
    if (m_succeeded)
        Messages::show(m_window,
                       QStringLiteral("Set Config Succ. IP: ") + m_deviceAddress.toString());
    else
        showPhase(WaitStatus::Phase::Stopped);
}

// A device took its packet. Alone, that ends the send with the success message; in a run of
// several devices the window waits on for the next one, and the status line and the log tell.
void RunController::onDeviceConfigured(const ConfiguredDevice& configured)
{
    ConfiguredDevice device = configured;
    const bool sheetRow = !device.resent && hasSheet() && m_nextRow < sheetRowCount();
    if (sheetRow)
        device.label =
            QString::fromStdString(m_sheetRows[static_cast<std::size_t>(m_nextRow++)].label);
    if (device.resent && !m_log->log().isEmpty()) // the same device, the same row
        device.label = m_log->log().rows().last().label;
    // This PC learns the device's hardware address a moment after the reply, if at all.
    device.hardwareAddress = HardwareAddressOf(device);
    if (device.resent)
        m_log->resend(device);
    else
        m_log->append(device);
    if (device.hardwareAddress.isEmpty() && HardwareAddressMayCome(device)) {
        QElapsedTimer since;
        since.start();
        m_awaitingHardware.append({m_log->rowCount() - 1, since});
        m_hardwareTimer->start();
    }
    if (sheetRow) {
        showSheet();
        emit sheetChanged();
    }
    m_lastGiven = {device.record.address, device.record.prefixLength};
    m_waitStatus.logSavedTo.clear();
    m_waitStatus.reportSavedTo.clear();
    m_waitStatus.configured = m_run->configured();
    m_waitStatus.device = device.device;
    m_waitStatus.answeredAt = device.at.time();
    m_waitStatus.via = device.via;
    if (m_severalDevices) {
        updateStatus();
        return;
    }
    m_deviceAddress = device.device;
    m_succeeded = true;
    showPhase(WaitStatus::Phase::Configured);
    stop();
}

// A run of several devices ended by itself: the static addresses of the subnet are used up.
void RunController::onRunFinished(RunEnd why, const QString&)
{
    if (!m_severalDevices)
        return; // one device: onDeviceConfigured has ended the send already
    endRun();
    if (why == RunEnd::SubnetUsedUp)
        emit addressesUsedUp();
    // Of this run: it can end so before any device, when this PC took the address meanwhile.
    const auto& [lastAddress, lastPrefix] = m_lastGiven;
    if (why == RunEnd::CountReached && hasSheet()) {
        showPhase(WaitStatus::Phase::Stopped);
        Messages::show(
            m_window,
            tr("Every row of the work sheet %1 is done; the run has ended.").arg(m_sheetFile));
        return;
    }
    const QString text =
        why == RunEnd::SubnetUsedUp
            ? tr("The subnet has no address left after %1/%2: every further device would get an "
                 "address that is taken or not in the subnet. Choose another address to go on.")
                  .arg(DottedQuadText(lastAddress), QString::number(lastPrefix))
            : QString();
    m_waitStatus.reason = text;
    showPhase(WaitStatus::Phase::Ended);
    if (!text.isEmpty())
        Messages::show(m_window, text);
}

void RunController::onRunFailed(const QString& reason)
{
    endRun();
    m_waitStatus.reason = reason;
    showPhase(WaitStatus::Phase::PortError);
    // The message names the button as it reads in the interface language.
    Messages::show(m_window,
                   tr("Cannot wait for the device on UDP port %1: %2.\nClose the program that uses "
                      "this port, then press %3 again.")
                       .arg(m_devicePort)
                       .arg(SystemReason(reason), tr("Set Config")));
}

// The address to give is this PC's own or the one fresh devices announce from: nothing was sent.
void RunController::onAddressRefused(const RefusedAddress& refused)
{
    endRun();
    const QString address = DottedQuadText(refused.address);
    const QString text =
        refused.problem == AddressToGiveProblem::FactoryAddress
            ? tr("%1 is the address factory-fresh devices announce from: a device given it would "
                 "be taken for the next fresh one. Choose another address.")
                  .arg(address)
            : tr("%1 is this PC's own address (%2): a device given it would clash with this PC. "
                 "Choose another address.")
                  .arg(address, refused.interfaceName);
    m_waitStatus.reason = text;
    showPhase(WaitStatus::Phase::Ended);
    Messages::show(m_window, text);
}

void RunController::openSheet(const QString& fileName, const std::vector<WorkSheetRow>& rows)
{
    m_sheetFile = fileName;
    m_reportSheet = fileName;
    m_sheetRows = rows;
    m_nextRow = 0;
    m_waitStatus.settingsFile.clear();
    showSheet();
    emit sheetChanged();
}

void RunController::closeSheet()
{
    m_sheetFile.clear();
    m_sheetRows.clear();
    m_nextRow = 0;
    showSheet();
    emit sheetChanged();
}

const WorkSheetRow* RunController::nextRow() const
{
    if (!hasSheet() || m_nextRow >= sheetRowCount())
        return nullptr;
    return &m_sheetRows[static_cast<std::size_t>(m_nextRow)];
}

void RunController::skipRow()
{
    if (nextRow())
        startAtRow(m_nextRow + 1);
}

void RunController::startAtRow(int row)
{
    if (!hasSheet())
        return;
    m_nextRow = qBound(0, row, sheetRowCount());
    showSheet();
    emit sheetChanged();
}

// The sheet's next row in the status line.
void RunController::showSheet()
{
    m_waitStatus.sheetFile = m_sheetFile;
    m_waitStatus.sheetRows = sheetRowCount();
    m_waitStatus.sheetNext = m_nextRow + 1;
    const WorkSheetRow* row = nextRow();
    m_waitStatus.sheetLabel = row ? QString::fromStdString(row->label) : QString();
    m_status->setStatus(m_waitStatus);
}

// Fills in the hardware addresses this PC has learnt since; after kHardwareAddressWait a device's
// stays unknown.
void RunController::watchHardwareAddresses()
{
    for (auto it = m_awaitingHardware.begin(); it != m_awaitingHardware.end();) {
        const auto& [row, since] = *it;
        const QString hardware = HardwareAddressOf(m_log->log().rows().value(row));
        if (!hardware.isEmpty())
            m_log->setHardwareAddress(row, hardware);
        if (!hardware.isEmpty() || since.elapsed() >= kHardwareAddressWait.count())
            it = m_awaitingHardware.erase(it);
        else
            ++it;
    }
    if (m_awaitingHardware.isEmpty())
        m_hardwareTimer->stop();
}

void RunController::showSettingsFile(const QString& name, bool saved)
{
    m_waitStatus.settingsFile = name;
    m_waitStatus.settingsSaved = saved;
    m_status->setStatus(m_waitStatus);
}

void RunController::showLogWindow()
{
    if (!m_logWindow) {
        m_logWindow = new SessionLogWindow(m_log, m_window);
        connect(m_logWindow, &SessionLogWindow::saveRequested, this, &RunController::saveLog);
    }
    m_logWindow->show();
    m_logWindow->raise();
    m_logWindow->activateWindow();
}

// Asks for a file (a dated name suggested) and writes bytes() there, made once the name is chosen;
// returns the file's name once every byte is on disk, else an empty name after saying why.
QString RunController::saveRecord(const QString& title, const QString& namePattern,
                                  const QString& filter, bool ownerOnly,
                                  const std::function<QByteArray()>& bytes)
{
    if (m_log->log().isEmpty()) {
        Messages::show(m_window,
                       tr("No device has been configured yet: the session log is empty."));
        return QString();
    }
    const QString suggested =
        namePattern.arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString path = FileDialogs::saveFile(m_window, title, suggested, filter);
    if (path.isEmpty())
        return QString();
    const QString name = QFileInfo(path).fileName();
    SaveFile file(path);
    if (!file.replace(bytes(), ownerOnly)) {
        Messages::show(m_window, tr("Cannot save %1:\n%2").arg(name, FileErrorText(file.error())));
        return QString();
    }
    return name;
}

bool RunController::saveLog()
{
    const SessionLog& log = m_log->log();
    const QString name = saveRecord(
        tr("Save Session Log"), QStringLiteral("quorvane-session-%1.csv"),
        tr("CSV files (*.csv);;All files (*)"), false, [&log] { return log.toCsvFile(); });
    if (name.isEmpty())
        return false;
    m_savedRows = log.rows().size();
    m_waitStatus.logSavedTo = name;
    m_status->setStatus(m_waitStatus);
    return true;
}

bool RunController::saveReport()
{
    // The report names the customer's phone numbers: readable by its owner only.
    const QString name = saveRecord(tr("Save Report"), QStringLiteral("quorvane-report-%1.pdf"),
                                    tr("PDF files (*.pdf);;All files (*)"), true, [this] {
                                        ReportDocument report(m_log->log().rows());
                                        report.setSheetFile(m_reportSheet);
                                        return report.toPdf();
                                    });
    if (name.isEmpty())
        return false;
    m_waitStatus.reportSavedTo = name;
    m_status->setStatus(m_waitStatus);
    return true;
}

// Quitting with devices the saved log does not hold asks first, as an editor does; again if a
// device was configured while the question or the file dialog was open.
bool RunController::mayQuit()
{
    bool discard = false;
    while (!discard && m_log->log().rows().size() > m_savedRows) {
        const qsizetype unsaved = m_log->log().rows().size() - m_savedRows;
        const Messages::Answer answer = Messages::askToSave(
            m_window, unsaved == 1 ? tr("The session log holds 1 device configured since it was "
                                        "last saved. Save the session log before quitting?")
                                   : tr("The session log holds %1 devices configured since it "
                                        "was last saved. Save the session log before quitting?")
                                         .arg(unsaved));
        if (answer == Messages::Answer::Cancel || (answer == Messages::Answer::Save && !saveLog()))
            return false;
        discard = answer == Messages::Answer::Discard;
    }
    return true;
}

} // namespace quorvane
