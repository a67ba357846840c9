#include "cli/send_command.h"

#include "cli/console_text.h"
#include "provisioning/config_text.h"
#include "provisioning/log_file.h"
#include "provisioning/provisioning_run.h"

#include <QFileInfo>
#include <QStringList>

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

SendCommand::SendCommand(const CliOptions& options, const Profile& settings, QObject* parent)
    : QObject(parent), m_options(options)
{
    RunOptions run;
    run.port = options.port;
    run.severalDevices = true;
    run.count = options.count;
    run.holdOff = options.holdOff;
    run.hintAfter = options.hintAfter;
    run.minInterval = options.minInterval;
    m_run = new ProvisioningRun(settings, run, this);
    connect(m_run, &ProvisioningRun::deviceConfigured, this, &SendCommand::onDeviceConfigured);
    connect(m_run, &ProvisioningRun::finished, this, &SendCommand::onFinished);
    connect(m_run, &ProvisioningRun::failed, this, &SendCommand::onFailed);
    connect(m_run, &ProvisioningRun::addressRefused, this, &SendCommand::onAddressRefused);
    connect(m_run, &ProvisioningRun::noAnnouncement, this, &SendCommand::showHint);
    // Precise: a coarse timer may fire 5 % early, and a timeout is a promise to the user.
    m_timeout.setTimerType(Qt::PreciseTimer);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &SendCommand::onTimeout);
}

SendCommand::~SendCommand() = default;

void SendCommand::start()
{
    // A log that cannot be written is found out before anything is sent.
    if (!m_options.log.isEmpty() && !openLog()) {
        end(ExitStatus::BadInput, {});
        return;
    }
    m_run->start();
    if (!m_run->isWaiting())
        return; // failed() follows
    PrintProgress(QStringLiteral("waiting on UDP port %1 (%2)")
                      .arg(m_options.port)
                      .arg(Addresses(m_run->thisPc())));
    if (m_options.timeout.count() > 0)
        m_timeout.start(m_options.timeout);
}

void SendCommand::interrupt()
{
    const bool targetMissed = m_options.count > 0 && m_run->configured() < m_options.count;
    end(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done,
        QStringLiteral("interrupted: %1").arg(progress()));
}

void SendCommand::onDeviceConfigured(const ConfiguredDevice& device)
{
    // The record first: a device whose line was printed is in the log.
    if (m_log && !m_log->append(SessionLog::CsvRowOf(device).toUtf8())) {
        end(ExitStatus::LogFailed,
            QStringLiteral("quorvane-cli: cannot write the log %1: %2; the run stopped. The device "
                           "at %3 was configured but its row may be missing or cut short.")
                .arg(m_options.log, m_log->error().text(), device.device.toString()));
        return;
    }
    const QString via = device.interfaceName.isEmpty() ? QString() : " via " + device.interfaceName;
    PrintText(stdout, device.device.toString() + ' ' + NetworkText(device.record) + via + '\n');
    // Standard output closed (a pipe whose reader is gone): ended as an interrupt is.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        interrupt();
        return;
    }
    const QString counted =
        m_options.count > 0 ? QStringLiteral("%1/%2").arg(m_run->configured()).arg(m_options.count)
                            : QString::number(m_run->configured());
    PrintProgress(
        QStringLiteral("configured %1%2 (%3)").arg(device.device.toString(), via, counted));
}

void SendCommand::onFinished(RunEnd why, const QString& message)
{
    const bool targetMissed =
        why == RunEnd::SubnetUsedUp && m_options.count > 0 && m_run->configured() < m_options.count;
    end(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done, message);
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
    const QString why = RefusedAddressText(refused);
    end(m_run->configured() == 0 && !m_run->anythingArrived() ? ExitStatus::BadInput
                                                              : ExitStatus::FewerDevices,
        QStringLiteral("quorvane-cli: the address %1 is not given to a device: %2")
            .arg(DottedQuadText(refused.address), why));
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
    if (!message.isEmpty())
        PrintProgress(message);
    if (m_run->tooCloseCount() > 0)
        PrintProgress(QStringLiteral("ignored %1 announcements too close together (--min-interval)")
                          .arg(m_run->tooCloseCount()));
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
    if (!file->open(SessionLog::CsvHeader().toUtf8())) {
        if (file->otherContent())
            PrintError(QStringLiteral("the log %1 does not begin with this program's session log "
                                      "header; nothing was added to it: choose another file")
                           .arg(m_options.log));
        else
            PrintError(QStringLiteral("cannot write the log %1: %2")
                           .arg(m_options.log, file->error().text()));
        return false;
    }
    m_log = std::move(file);
    return true;
}

QString SendCommand::progress() const
{
    if (m_options.count > 0)
        return QStringLiteral("configured %1 of %2").arg(m_run->configured()).arg(m_options.count);
    return QStringLiteral("configured %1").arg(DevicesText(m_run->configured()));
}

} // namespace quorvane
