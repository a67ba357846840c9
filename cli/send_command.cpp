#include "cli/send_command.h"

#include "provisioning/config_text.h"
#include "provisioning/provisioning_run.h"
#include "provisioning/settings_file.h"

#include <QStringList>

#include <cstdio>

namespace {

void PrintProgress(const QString& line)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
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

SendCommand::SendCommand(const CliOptions& options, const quorvane::ConfigRecord& first,
                         QObject* parent)
    : QObject(parent), m_options(options)
{
    RunOptions run;
    run.port = options.port;
    run.severalDevices = true;
    run.count = options.count;
    run.holdOff = options.holdOff;
    run.hintAfter = options.hintAfter;
    run.minInterval = options.minInterval;
    m_run = new ProvisioningRun(first, run, this);
    connect(m_run, &ProvisioningRun::deviceConfigured, this, &SendCommand::onDeviceConfigured);
    connect(m_run, &ProvisioningRun::finished, this, &SendCommand::onFinished);
    connect(m_run, &ProvisioningRun::failed, this, &SendCommand::onFailed);
    connect(m_run, &ProvisioningRun::noAnnouncement, this, &SendCommand::showHint);
    // Precise: a coarse timer may fire 5 % early, and a timeout is a promise to the user.
    m_timeout.setTimerType(Qt::PreciseTimer);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &SendCommand::onTimeout);
}

void SendCommand::start()
{
    // A log that cannot be written is found out before anything is sent.
    if (!m_options.log.isEmpty() && !writeLog()) {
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
    const QString via = device.interfaceName.isEmpty() ? QString() : " via " + device.interfaceName;
    std::printf("%s %s%s\n", qUtf8Printable(device.device.toString()),
                qUtf8Printable(NetworkText(device.record)), qUtf8Printable(via));
    std::fflush(stdout);
    const QString counted =
        m_options.count > 0 ? QStringLiteral("%1/%2").arg(m_run->configured()).arg(m_options.count)
                            : QString::number(m_run->configured());
    PrintProgress(
        QStringLiteral("configured %1%2 (%3)").arg(device.device.toString(), via, counted));
    m_log.append(device);
    if (!m_options.log.isEmpty())
        writeLog();
}

void SendCommand::onFinished(RunEnd why, const QString& message)
{
    const bool targetMissed =
        why == RunEnd::SubnetUsedUp && m_options.count > 0 && m_run->configured() < m_options.count;
    end(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done, message);
}

void SendCommand::onFailed(const QString& reason)
{
    end(ExitStatus::PortUnavailable, QStringLiteral("quorvane-cli: cannot wait on UDP port %1: %2")
                                         .arg(m_options.port)
                                         .arg(reason));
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

// Ends once: the port is released, the log written for the last time, then done() is emitted.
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
    if (m_run->ignoredCount() > 0)
        PrintProgress(QStringLiteral("ignored %1 datagrams that were not announcements to answer")
                          .arg(m_run->ignoredCount()));
    if (!m_options.log.isEmpty() && status != ExitStatus::BadInput)
        writeLog();
    emit done(status);
}

bool SendCommand::writeLog()
{
    QString error;
    if (WriteFileAtomically(m_options.log, m_log.toCsv().toUtf8(), false, &error))
        return true;
    PrintError(QStringLiteral("cannot write the log %1: %2").arg(m_options.log, error));
    return false;
}

QString SendCommand::progress() const
{
    if (m_options.count > 0)
        return QStringLiteral("configured %1 of %2").arg(m_run->configured()).arg(m_options.count);
    return QStringLiteral("configured %1").arg(DevicesText(m_run->configured()));
}
