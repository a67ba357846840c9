#include "cli/send_command.h"

#include "cli/console_text.h"
#include "config/ipv4.h"
#include "config/logged_answers.h"
#include "config/quoted_text.h"
#include "provisioning/config_text.h"
#include "provisioning/hardware_address.h"
#include "provisioning/log_file.h"
#include "provisioning/provisioning_run.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace quorvane {

namespace {

void PrintProgress(const QString& line)
{
    PrintText(stderr, line + '\n');
    std::fflush(stderr);
}

void PrintError(const QString& line)
{
    PrintProgress("quorvane-cli: " + line);
}

QString Seconds(std::chrono::milliseconds time)
{
    return QString::number(time.count() / 1000.0) + " s";
}

QString Addresses(const QList<LocalAddress>& addresses)
{
    QStringList shown;
    for (const LocalAddress& local : addresses)
        shown.append(local.interfaceName + " " + local.address.toString());
    return shown.isEmpty() ? QStringLiteral("no network address") : shown.join(", ");
}

} // namespace

SendCommand::SendCommand(const CliOptions& options, const Profile& settings,
                         const std::vector<WorkSheetRow>& rows, QObject* parent)
    : QObject(parent), m_options(options)
{
    RunOptions run;
    for (const WorkSheetRow& row : rows) {
        run.rows.push_back(row.profile);
        m_labels.append(QString::fromStdString(row.label));
    }
    run.port = options.port;
    run.severalDevices = true;
    run.count = options.count;
    run.holdOff = options.holdOff;
    run.hintAfter = options.hintAfter;
    run.minInterval = options.minInterval;
    run.answered = &m_answered;
    run.record = [this](const ConfiguredDevice& device) {
        return recordRow(device);
    };
    run.notSent = [this](const ConfiguredDevice&) {
        if (m_log)
            m_log->withdrawLast();
    };
    m_run = new ProvisioningRun(settings, run, this);
    connect(m_run, &ProvisioningRun::deviceConfigured, this, &SendCommand::onDeviceConfigured);
    connect(m_run, &ProvisioningRun::finished, this, &SendCommand::onFinished);
    connect(m_run, &ProvisioningRun::failed, this, &SendCommand::onFailed);
    connect(m_run, &ProvisioningRun::addressRefused, this, &SendCommand::onAddressRefused);
    connect(m_run, &ProvisioningRun::noAnnouncement, this, &SendCommand::showHint);
    connect(m_run, &ProvisioningRun::confirmingHardware, this, [](const QHostAddress& device) {
        PrintProgress(QStringLiteral("confirming which device is at %1 (its hardware address) "
                                     "before answering, for up to 10 s")
                          .arg(device.toString()));
    });
    // Precise: a coarse timer may fire 5 % early, and a timeout is a promise to the user.
    m_timeout.setTimerType(Qt::PreciseTimer);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &SendCommand::onTimeout);
    m_pendingTimer.setInterval(20);
    connect(&m_pendingTimer, &QTimer::timeout, this, [this] { printPending(false); });
}

SendCommand::~SendCommand() = default;

void SendCommand::start()
{
    // A log that cannot be written is found out before anything is sent.
    if (!m_options.log.isEmpty() && !openLog()) {
        end(ExitStatus::BadInput, {});
        return;
    }
    holdOffLoggedDevices();
    m_run->start();
    if (!m_run->isWaiting())
        return;                          // failed() or addressRefused() follows
    m_options.port = m_run->localPort(); // the one the system chose for --port 0
    // Without a log, a device answered by an earlier run moments ago is a new device here.
    PrintProgress(QStringLiteral("waiting on UDP port %1 (%2)%3")
                      .arg(m_options.port)
                      .arg(Addresses(m_run->thisPc()),
                           m_log ? QString()
                                 : QStringLiteral("; devices answered by earlier runs are not "
                                                  "known to this run: --log holds them off")));
    if (m_options.timeout.count() > 0)
        m_timeout.start(m_options.timeout);
}

void SendCommand::interrupt()
{
    const bool targetMissed = m_options.count > 0 && m_run->configured() < m_options.count;
    end(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done,
        QStringLiteral("interrupted: %1").arg(progress()));
}

// Before the device's packet goes out: its row on disk, or no packet.
// The hardware address is in the row when this PC knows it already: a device it has not spoken
// to before is in its neighbour table only once the packet went out.
bool SendCommand::recordRow(const ConfiguredDevice& configured)
{
    if (!m_log)
        return true;
    ConfiguredDevice device = configured;
    device.label = labelOf(m_run->configured() - (device.resent ? 1 : 0));
    device.hardwareAddress = HardwareAddressOf(device);
    if (m_log->append(SessionLog::CsvRowOf(device, m_logColumns).toUtf8()))
        return true;
    end(ExitStatus::LogFailed,
        QStringLiteral("quorvane-cli: cannot write the log %1: %2; the run stopped before the "
                       "device at %3 was answered. The log is as it was before that row.")
            .arg(m_options.log, m_log->error().text(), device.device.toString()));
    return false;
}

// The label of the sheet's row for the device with this index of the run; empty without a sheet.
QString SendCommand::labelOf(int index) const
{
    return index >= 0 && index < m_labels.size() ? m_labels[index] : QString();
}

void SendCommand::onDeviceConfigured(const ConfiguredDevice& device)
{
    Pending pending{device, {}};
    pending.device.label = labelOf(m_run->configured() - 1);
    pending.since.start();
    m_pending.push_back(std::move(pending));
    printPending(false);
}

// Prints the devices configured, in order: each once its hardware address is known, or cannot be
// (a device on loopback or on none of this PC's subnets), or a second has passed; all of them
// when now. Their rows are in the log already.
void SendCommand::printPending(bool now)
{
    while (!m_pending.empty()) {
        const Pending& first = m_pending.front();
        const QString hardware = HardwareAddressOf(first.device);
        if (hardware.isEmpty() && HardwareAddressMayCome(first.device) && !now &&
            first.since.elapsed() < kHardwareAddressWait.count()) {
            m_pendingTimer.start();
            return;
        }
        const ConfiguredDevice device = first.device;
        m_pending.pop_front();
        if (!print(device, hardware))
            return;
    }
    m_pendingTimer.stop();
    if (m_finish && !m_ended)
        end(m_finish->first, m_finish->second);
}

// False when the command ended.
bool SendCommand::print(const ConfiguredDevice& device, const QString& hardware)
{
    const QString via = device.interfaceName.isEmpty() ? QString() : " via " + device.interfaceName;
    QString line = device.device.toString() + ' ' + NetworkText(device.record) + via;
    if (!hardware.isEmpty())
        line += " hardware " + hardware;
    else if (device.hardwareNotConfirmed)
        line += QStringLiteral(" ") + kHardwareNotConfirmed;
    if (!device.label.isEmpty())
        line += " label " + QString::fromStdString(Quoted(device.label.toStdString()));
    if (device.resent)
        line += " resent";
    PrintText(stdout, line + '\n');
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int code = errno;
        // A pipe whose reader is gone (`| head -n1`): ended as an interrupt is.
        if (code == EPIPE) {
            interrupt();
            return false;
        }
        end(ExitStatus::OutputFailed,
            QStringLiteral("quorvane-cli: cannot write to standard output: %1; the run stopped. "
                           "The device at %2 was configured%3.")
                .arg(qt_error_string(code), device.device.toString(),
                     m_log ? QStringLiteral(" and is in the log") : QString()));
        return false;
    }
    const QString counted =
        m_options.count > 0 ? QStringLiteral("%1/%2").arg(m_run->configured()).arg(m_options.count)
                            : QString::number(m_run->configured());
    PrintProgress(
        QStringLiteral("%1 %2%3 (%4)")
            .arg(device.resent ? QStringLiteral("sent again to") : QStringLiteral("configured"),
                 device.device.toString(), via, counted));
    return true;
}

// The run has released the port; the command ends once every device is printed.
void SendCommand::onFinished(RunEnd why, const QString& message)
{
    const bool targetMissed =
        why == RunEnd::SubnetUsedUp && m_options.count > 0 && m_run->configured() < m_options.count;
    m_finish = std::make_pair(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done, message);
    if (m_pending.empty())
        end(m_finish->first, m_finish->second);
}

void SendCommand::onFailed(const QString& reason)
{
    end(ExitStatus::PortUnavailable,
        QStringLiteral("quorvane-cli: cannot wait on UDP port %1: %2. Another program may hold "
                       "it, such as the Quorvane window while it waits for a device: close it, or "
                       "choose another port with --port.")
            .arg(m_options.port)
            .arg(reason));
}

void SendCommand::onAddressRefused(const RefusedAddress& refused)
{
    end(m_run->configured() == 0 && !m_run->anythingArrived() ? ExitStatus::BadInput
                                                              : ExitStatus::FewerDevices,
        QStringLiteral("quorvane-cli: %1: no device is given it").arg(RefusedAddressText(refused)));
}

void SendCommand::onTimeout()
{
    end(ExitStatus::FewerDevices,
        QStringLiteral("time is up after %1: %2").arg(Seconds(m_options.timeout), progress()));
}

void SendCommand::showHint()
{
    PrintProgress(QStringLiteral("no announcement yet: check that the device is in Config mode, on "
                                 "the same network as one of the addresses above, and that the "
                                 "firewall lets UDP port %1 in")
                      .arg(m_options.port));
    // The commands for the firewall tools found on this machine, one a line.
    for (const QString& command : m_run->firewallCommands())
        PrintProgress("  " + command);
}

// Ends once: the port is released, the log closed, then done() is emitted.
void SendCommand::end(ExitStatus status, const QString& message)
{
    if (m_ended)
        return;
    m_ended = true;
    m_run->stop();
    m_timeout.stop();
    // The devices configured are logged and printed, with the hardware addresses known by now.
    printPending(true);
    if (!message.isEmpty())
        PrintProgress(message);
    if (m_run->tooCloseCount() > 0)
        PrintProgress(QStringLiteral("ignored %1 announcements too close together (--min-interval)")
                          .arg(m_run->tooCloseCount()));
    if (m_run->heldOffCount() > 0)
        PrintProgress(QStringLiteral("held off %1 announcements of devices answered within "
                                     "--hold-off, which restart")
                          .arg(m_run->heldOffCount()));
    const int ignored = m_run->ignoredCount();
    if (ignored == 1)
        PrintProgress(QStringLiteral("ignored 1 datagram that was not an announcement to answer"));
    else if (ignored > 1)
        PrintProgress(QStringLiteral("ignored %1 datagrams that were not announcements to answer")
                          .arg(ignored));
    m_log.reset();
    emit done(status);
}

// Opens the log to add to it, starting it with the header when it is new or empty. The settings
// file and a file that is not a session log of this kind are refused untouched.
bool SendCommand::openLog()
{
    const QFileInfo log(m_options.log);
    const QFileInfo profile(m_options.profile);
    if (m_options.profile != QLatin1String("-") && log.exists() &&
        log.canonicalFilePath() == profile.canonicalFilePath()) {
        PrintError(QStringLiteral("the log %1 is the settings file: choose another file for --log")
                       .arg(m_options.log));
        return false;
    }
    auto file = std::make_unique<LogFile>(m_options.log);
    // A new log starts with a byte order mark, so that Excel reads it as UTF-8 and not in the
    // system's code page; a log of an earlier version is added to in its own columns.
    QList<QByteArray> older;
    for (const QString& header : SessionLog::OlderCsvHeaders())
        older.append(header.toUtf8());
    if (!file->open(SessionLog::NewFileStart(), older)) {
        if (file->otherContent())
            PrintError(QStringLiteral("the log %1 does not begin with this program's session log "
                                      "header; nothing was added to it: choose another file")
                           .arg(m_options.log));
        else
            PrintError(QStringLiteral("cannot write the log %1: %2")
                           .arg(m_options.log, file->error().text()));
        return false;
    }
    const QString found = file->headerFound() == 0
                              ? SessionLog::CsvHeader()
                              : SessionLog::OlderCsvHeaders().value(file->headerFound() - 1);
    m_logColumns = static_cast<int>(found.count(',')) + 1;
    m_log = std::move(file);
    return true;
}

// A device answered by an earlier run within --hold-off may still be announcing while it restarts:
// it is held off for the rest of that time, as if this run had answered it.
void SendCommand::holdOffLoggedDevices()
{
    if (!m_log)
        return;
    const QByteArray& tail = m_log->tail();
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    for (const LoggedAnswer& row : ReadLoggedAnswers(
             std::string_view(tail.constData(), static_cast<std::size_t>(tail.size())))) {
        // The log keeps whole seconds: the row may be up to a second younger than it says.
        const std::chrono::milliseconds ago(nowMs - row.utcSeconds * 1000 - 999);
        if (ago < m_options.holdOff && ago > -m_options.holdOff)
            m_answered.remember(QHostAddress(ToNumber(row.device)), m_options.holdOff, ago,
                                QString::fromStdString(row.hardwareAddress));
    }
}

QString SendCommand::progress() const
{
    if (m_options.count > 0)
        return QStringLiteral("configured %1 of %2").arg(m_run->configured()).arg(m_options.count);
    return QStringLiteral("configured %1").arg(DevicesText(m_run->configured()));
}

} // namespace quorvane
