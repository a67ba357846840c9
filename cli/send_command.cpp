#include "cli/send_command.h"

#include "cli/console_text.h"
#include "config/ipv4.h"
#include "config/logged_answers.h"
#include "config/quoted_text.h"
#include "provisioning/config_text.h"
#include "provisioning/hardware_address.h"
#include "provisioning/log_file.h"
#include "provisioning/provisioning_run.h"
#include "provisioning/provisioning_session.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace quorvane {

namespace {

void printProgress(const QString& line)
{
    printText(stderr, line + '\n');
    std::fflush(stderr);
}

void printError(const QString& line)
{
    printProgress("quorvane-cli: " + line);
}

QString secondsText(std::chrono::milliseconds time)
{
    return QString::number(time.count() / 1000.0) + " s";
}

QString addressesText(const QList<LocalAddress>& addresses)
{
    QStringList shown;
    for (const LocalAddress& local : addresses)
        shown.append(local.interfaceName + " " + local.address.toString());
    return shown.isEmpty() ? QStringLiteral("no network address") : shown.join(", ");
}

QString rowsText(int rows)
{
    return rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
}

} // namespace

SendCommand::SendCommand(const CliOptions& options, const Profile& settings,
                         const std::vector<WorkSheetRow>& rows, QObject* parent)
    : QObject(parent), m_options(options), m_settings(settings)
{
    RunOptions run;
    run.port = options.port;
    run.count = options.count;
    run.holdOff = options.holdOff;
    run.hintAfter = options.hintAfter;
    run.minInterval = options.minInterval;
    m_session = new ProvisioningSession(run, std::chrono::seconds(1), this);
    if (!rows.empty())
        m_session->openSheet(QFileInfo(options.sheet).fileName(), rows, settings);
    connect(m_session, &ProvisioningSession::deviceConfigured, this,
            [this] { printSettled(false); });
    connect(m_session, &ProvisioningSession::deviceUpdated, this, [this](int record) {
        // A device that missed its packet and got it again is printed again, marked resent.
        const ConfiguredDevice& device = m_session->records().rows().at(record);
        if (record < m_printed && device.resent && !print(device))
            return;
        printSettled(false);
    });
    connect(m_session, &ProvisioningSession::finished, this, &SendCommand::onFinished);
    connect(m_session, &ProvisioningSession::failed, this, &SendCommand::onFailed);
    connect(m_session, &ProvisioningSession::addressRefused, this, &SendCommand::onAddressRefused);
    connect(m_session, &ProvisioningSession::recordNotKept, this, &SendCommand::onRecordNotKept);
    connect(m_session, &ProvisioningSession::noAnnouncement, this, &SendCommand::showHint);
    connect(m_session, &ProvisioningSession::confirmingHardware, this,
            [wait = run.hardwareWait](const QHostAddress& device) {
                printProgress(QStringLiteral("confirming which device is at %1 (its hardware "
                                             "address) before answering, for up to %2")
                                  .arg(device.toString(), secondsText(wait)));
            });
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
    m_session->setRedoRows(m_options.redoRows);
    const int done = m_session->doneRowCount();
    if (m_session->hasSheet() && done > 0) {
        const WorkSheetRow* next = m_session->nextRow();
        printProgress(QStringLiteral("the log %1 holds %2 of the sheet as done%3; %4")
                          .arg(m_options.log, rowsText(done),
                               m_options.redoRows
                                   ? QStringLiteral(" (--redo-rows sends them again)")
                                   : QString(),
                               next ? QStringLiteral("going on at row %1 — %2")
                                          .arg(next->row)
                                          .arg(QString::fromStdString(next->label))
                                    : QStringLiteral("no row is left to send")));
    }
    const int rowsLeft = m_session->rowsLeft();
    if (m_session->hasSheet() && rowsLeft == 0) {
        end(ExitStatus::Done,
            QStringLiteral("every row of the sheet is in the log already; nothing "
                           "was sent (--redo-rows sends them again)"));
        return;
    }
    // A count the sheet cannot reach is refused before the wait.
    if (m_session->hasSheet() && m_options.count > rowsLeft) {
        const WorkSheetRow* next = m_session->nextRow();
        end(ExitStatus::BadInput,
            next
                ? QStringLiteral("quorvane-cli: --count %1 is more than the %2 left on the sheet "
                                 "from row %3; nothing was sent: give --count %4 or less, or leave "
                                 "it out to go on to the sheet's last row")
                      .arg(m_options.count)
                      .arg(rowsText(rowsLeft))
                      .arg(next->row)
                      .arg(rowsLeft)
                : QStringLiteral("quorvane-cli: every row of the sheet is done; nothing was sent"));
        return;
    }
    m_session->start(m_settings, true);
    const ProvisioningRun* run = m_session->run();
    if (!run || !run->isWaiting())
        return;                        // failed() or addressRefused() follows
    m_options.port = run->localPort(); // the one the system chose for --port 0
    // Without a log, a device answered by an earlier run moments ago is a new device here.
    printProgress(QStringLiteral("waiting on UDP port %1 (%2)%3")
                      .arg(m_options.port)
                      .arg(addressesText(run->thisPc()),
                           m_log ? QString()
                                 : QStringLiteral("; devices answered by earlier runs are not "
                                                  "known to this run: --log holds them off")));
    if (m_options.timeout.count() > 0)
        m_timeout.start(m_options.timeout);
}

void SendCommand::interrupt()
{
    const bool targetMissed = m_options.count > 0 && configured() < m_options.count;
    end(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done,
        QStringLiteral("interrupted: %1").arg(progress()));
}

// Devices configured in this command: one run of the session.
int SendCommand::configured() const
{
    return static_cast<int>(m_session->records().rows().size());
}

// A device's row in the log could not be written: it was not answered.
void SendCommand::onRecordNotKept(const ConfiguredDevice& device)
{
    end(ExitStatus::LogFailed,
        QStringLiteral("quorvane-cli: cannot write the log %1: %2; the run stopped before the "
                       "device at %3 was answered. The log is as it was before that row.")
            .arg(m_options.log, m_log->error().text(), device.device.toString()));
}

// Prints the devices configured, in order: each once the session no longer waits for its hardware
// address (known, or cannot be: a device on loopback or on none of this PC's subnets, or the wait
// is over); all of them when now. Their rows are in the log already.
void SendCommand::printSettled(bool now)
{
    if (now) {
        // What this PC has learnt by now; the lines are printed here, not from the signals.
        const QSignalBlocker quiet(m_session);
        m_session->readHardwareAddresses();
    }
    const QList<ConfiguredDevice>& records = m_session->records().rows();
    while (m_printed < records.size()) {
        if (!now && m_session->awaitsHardwareAddress(m_printed))
            return;
        const ConfiguredDevice device = records[m_printed++];
        if (!print(device))
            return;
    }
    if (m_finish && !m_ended)
        end(m_finish->first, m_finish->second);
}

// False when the command ended.
bool SendCommand::print(const ConfiguredDevice& device)
{
    const QString via = device.interfaceName.isEmpty() ? QString() : " via " + device.interfaceName;
    QString line = device.device.toString() + ' ' + networkText(device.record) + via;
    if (!device.hardwareAddress.isEmpty())
        line += " hardware " + device.hardwareAddress;
    else if (device.hardwareNotConfirmed)
        line += QStringLiteral(" ") + kHardwareNotConfirmed;
    if (!device.label.isEmpty())
        line += " label " + QString::fromStdString(quotedForMessage(device.label.toStdString()));
    if (device.resent)
        line += " resent";
    printText(stdout, line + '\n');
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
    const QString counted = m_options.count > 0
                                ? QStringLiteral("%1/%2").arg(configured()).arg(m_options.count)
                                : QString::number(configured());
    // A sheet's row as the spreadsheet numbers it, as --from-row takes it.
    const QString row = device.sheetRow > 0
                            ? QStringLiteral(": row %1 — %2").arg(device.sheetRow).arg(device.label)
                            : QString();
    printProgress(
        QStringLiteral("%1 %2%3 (%4)%5")
            .arg(device.resent ? QStringLiteral("sent again to") : QStringLiteral("configured"),
                 device.device.toString(), via, counted, row));
    return true;
}

// The run has released the port; the command ends once every device is printed.
void SendCommand::onFinished(RunEnd why, const QString& message)
{
    const bool targetMissed =
        why == RunEnd::SubnetUsedUp && m_options.count > 0 && configured() < m_options.count;
    m_finish = std::make_pair(targetMissed ? ExitStatus::FewerDevices : ExitStatus::Done, message);
    printSettled(false);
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
    const bool nothingHappened = configured() == 0 && !m_session->run()->anythingArrived();
    // A sheet's row keeps its address: that row is not sent, and no later row takes it.
    const WorkSheetRow* row = m_session->nextRow();
    const QString rowText =
        row ? QStringLiteral(" (row %1 — %2); skip the row with --from-row %3, or give it another "
                             "address in the sheet")
                  .arg(row->row)
                  .arg(QString::fromStdString(row->label))
                  .arg(row->row + 1)
            : QString();
    const QString inLog = refused.problem == AddressToGiveProblem::GivenBefore
                              ? QStringLiteral(", as the log %1 says").arg(m_options.log)
                              : QString();
    end(nothingHappened ? ExitStatus::BadInput : ExitStatus::FewerDevices,
        QStringLiteral("quorvane-cli: %1%2: no device is given it%3")
            .arg(refusedAddressText(refused), inLog, rowText));
}

void SendCommand::onTimeout()
{
    end(ExitStatus::FewerDevices,
        QStringLiteral("time is up after %1: %2").arg(secondsText(m_options.timeout), progress()));
}

void SendCommand::showHint()
{
    printProgress(QStringLiteral("no announcement yet: check that the device is in Config mode, on "
                                 "the same network as one of the addresses above, and that the "
                                 "firewall lets UDP port %1 in")
                      .arg(m_options.port));
    // The commands for the firewall tools found on this machine, one a line.
    for (const QString& command : m_session->run()->firewallCommands())
        printProgress("  " + command);
}

// Ends once: the port is released, the log closed, then done() is emitted.
void SendCommand::end(ExitStatus status, const QString& message)
{
    if (m_ended)
        return;
    m_ended = true;
    m_session->stop();
    m_timeout.stop();
    // The devices configured are logged and printed, with the hardware addresses known by now.
    printSettled(true);
    if (!message.isEmpty())
        printProgress(message);
    const ProvisioningRun* run = m_session->run();
    const int tooClose = run ? run->tooCloseCount() : 0;
    const int heldOff = run ? run->heldOffCount() : 0;
    if (tooClose > 0)
        printProgress(QStringLiteral("ignored %1 announcements too close together (--min-interval)")
                          .arg(tooClose));
    if (heldOff > 0)
        printProgress(QStringLiteral("held off %1 announcements of devices answered within "
                                     "--hold-off, which restart")
                          .arg(heldOff));
    const int ignored = run ? run->ignoredCount() : 0;
    if (ignored == 1)
        printProgress(QStringLiteral("ignored 1 datagram that was not an announcement to answer"));
    else if (ignored > 1)
        printProgress(QStringLiteral("ignored %1 datagrams that were not announcements to answer")
                          .arg(ignored));
    m_log.reset();
    // A sheet's run that ends before its last row did not do all it was asked, whatever ended it;
    // the line says where to go on.
    if (const WorkSheetRow* next = m_session->nextRow()) {
        printProgress(
            QStringLiteral("the sheet's next row is row %1 — %2; go on with --from-row %1")
                .arg(next->row)
                .arg(QString::fromStdString(next->label)));
        if (status == ExitStatus::Done)
            status = ExitStatus::FewerDevices;
    }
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
        printError(QStringLiteral("the log %1 is the settings file: choose another file for --log")
                       .arg(m_options.log));
        return false;
    }
    auto file = std::make_unique<LogFile>(m_options.log);
    // A new log starts with a byte order mark, so that Excel reads it as UTF-8 and not in the
    // system's code page; a log of an earlier version is added to in its own columns.
    QList<QByteArray> older;
    for (const QString& header : SessionLog::olderCsvHeaders())
        older.append(header.toUtf8());
    // Every row of the log is read, whatever its size: what it gave is not given again.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const auto reader = [this, nowMs](std::string_view lines) {
        for (const LoggedAnswer& row : readLoggedAnswers(lines))
            rememberLogged(row, nowMs);
    };
    if (!file->open(SessionLog::newFileStart(), older, reader)) {
        if (file->otherContent())
            printError(QStringLiteral("the log %1 does not begin with this program's session log "
                                      "header; nothing was added to it: choose another file")
                           .arg(m_options.log));
        else
            printError(QStringLiteral("cannot write the log %1: %2")
                           .arg(m_options.log, file->error().text()));
        return false;
    }
    m_log = std::move(file); // a log of an earlier version is under today's header now
    // Each device's row is on disk before its packet goes out.
    m_session->setRecordKeeper(
        [this](const ConfiguredDevice& device) {
            return m_log->append(SessionLog::csvRowOf(device).toUtf8());
        },
        [this] { m_log->withdrawLast(); });
    return true;
}

// What the job gave is not given again. A device answered by an earlier run within --hold-off may
// still be announcing while it restarts: it is held off for the rest of that time, as if this run
// had answered it.
void SendCommand::rememberLogged(const LoggedAnswer& row, qint64 nowMs)
{
    // The log keeps whole seconds: the row may be up to a second younger than it says.
    const std::chrono::milliseconds ago(nowMs - row.utcSeconds * 1000 - 999);
    if (ago < m_options.holdOff && ago > -m_options.holdOff)
        m_session->holdOff(QHostAddress(toNumber(row.device)), ago,
                           QString::fromStdString(row.hardwareAddress));
    m_session->addGiven(row.givenAddress, QString::fromStdString(row.label),
                        QString::fromStdString(row.sheet));
}

QString SendCommand::progress() const
{
    if (m_options.count > 0)
        return QStringLiteral("configured %1 of %2").arg(configured()).arg(m_options.count);
    return QStringLiteral("configured %1").arg(devicesText(configured()));
}

} // namespace quorvane
