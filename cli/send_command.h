#pragma once

#include "cli/command_line.h"
#include "config/config_packet.h"
#include "config/profile.h"
#include "delivery/answered_devices.h"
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
// device to standard output. The session log is opened (or started) before the port is bound;
// the devices it names as answered within --hold-off are held off as this run's own are. Each
// device's row is on disk before its packet goes out; a log that cannot take a row stops the run
// and that device is not answered.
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
    void holdOffLoggedDevices();
    bool recordRow(const ConfiguredDevice& device);
    QString progress() const;

    CliOptions m_options;
    ProvisioningRun* m_run;
    std::unique_ptr<LogFile> m_log;
    AnsweredDevices m_answered; // this run's, and those the log names from the last --hold-off
    QTimer m_timeout;
    bool m_ended = false;
};

} // namespace quorvane
