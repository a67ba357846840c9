#pragma once

#include "cli/command_line.h"
#include "config/config_packet.h"
#include "config/profile.h"
#include "provisioning/session_log.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace quorvane {

class ProvisioningRun;
class LogFile;
struct ConfiguredDevice;
struct RefusedAddress;
enum class RunEnd;

// quorvane-cli send: configures devices as they announce themselves until --count is reached, the
// time runs out or the user interrupts. Progress goes to standard error, one line per configured
// device to standard output. The session log is opened (or started) before the port is bound and
// gets each device's row, flushed, before that device's line goes out; a log that cannot take a
// row stops the run before the next device is answered.
class SendCommand : public QObject {
    Q_OBJECT
public:
    SendCommand(const CliOptions& options, const Profile& settings, QObject* parent = nullptr);
    ~SendCommand() override;

    // Opens the log, then binds the port; the end comes through done().
    void start();
    // Ends the run now, as Ctrl+C does.
    void interrupt();

signals:
    void done(ExitStatus status);

private:
    void onDeviceConfigured(const ConfiguredDevice& device);
    void onFinished(RunEnd why, const QString& message);
    void onFailed(const QString& reason);
    void onAddressRefused(const RefusedAddress& refused);
    void onTimeout();
    void showHint();
    void end(ExitStatus status, const QString& message);
    bool openLog();
    QString progress() const;

    CliOptions m_options;
    ProvisioningRun* m_run;
    std::unique_ptr<LogFile> m_log;
    QTimer m_timeout;
    bool m_ended = false;
};

} // namespace quorvane
