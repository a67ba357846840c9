#pragma once

#include "cli/command_line.h"
#include "config/config_packet.h"
#include "config/profile.h"
#include "config/work_sheet.h"
#include "provisioning/configured_device.h"
#include "provisioning/session_log.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvane {

class LogFile;
struct LoggedAnswer;
class ProvisioningSession;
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
    // With rows (a work sheet's), each device gets the next row, and its label goes with it; their
    // empty cells took settings.
    SendCommand(const CliOptions& options, const Profile& settings,
                const std::vector<WorkSheetRow>& rows = {}, QObject* parent = nullptr);
    ~SendCommand() override;

    // Opens the log, then binds the port; the end comes through done().
    void start();
    // Ends the run now, as Ctrl+C does.
    void interrupt();

signals:
    void done(ExitStatus status);

private:
    void printSettled(bool now);
    bool print(const ConfiguredDevice& device);
    void onFinished(RunEnd why, const QString& message);
    void onFailed(const QString& reason);
    void onAddressRefused(const RefusedAddress& refused);
    void onRecordNotKept(const ConfiguredDevice& device);
    void onTimeout();
    void showHint();
    void end(ExitStatus status, const QString& message);
    bool openLog();
    void rememberLogged(const LoggedAnswer& row, qint64 nowMs);
    int configured() const;
    QString progress() const;

    CliOptions m_options;
    Profile m_settings;
    ProvisioningSession* m_session;
    // The devices' lines go out in their order, each once its hardware address is known or cannot
    // be: the records printed so far.
    int m_printed = 0;
    std::optional<std::pair<ExitStatus, QString>> m_finish; // the run's end, once all is printed
    std::unique_ptr<LogFile> m_log;
    QTimer m_timeout;
    bool m_ended = false;
};

} // namespace quorvane
