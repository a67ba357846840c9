#pragma once

#include "cli/command_line.h"
#include "config/config_packet.h"
#include "provisioning/session_log.h"

#include <QObject>
#include <QTimer>

class ProvisioningRun;
struct ConfiguredDevice;
enum class RunEnd;

// quorvane-cli send: configures devices as they announce themselves until --count is reached, the
// time runs out or the user interrupts. Progress goes to standard error, one line per configured
// device to standard output. The session log is written before the port is bound and again after
// every device and at the end, so an interrupted run leaves it complete.
class SendCommand : public QObject {
    Q_OBJECT
public:
    SendCommand(const CliOptions& options, const quorvane::ConfigRecord& first,
                QObject* parent = nullptr);

    // Writes the empty log, then binds the port; the end comes through done().
    void start();
    // Ends the run now, as Ctrl+C does.
    void interrupt();

signals:
    void done(ExitStatus status);

private:
    void onDeviceConfigured(const ConfiguredDevice& device);
    void onFinished(RunEnd why, const QString& message);
    void onFailed(const QString& reason);
    void onTimeout();
    void showHint();
    void end(ExitStatus status, const QString& message);
    bool writeLog();
    QString progress() const;

    CliOptions m_options;
    ProvisioningRun* m_run;
    SessionLog m_log;
    QTimer m_timeout;
    bool m_ended = false;
};
