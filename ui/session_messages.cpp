#include "ui/session_messages.h"

#include "provisioning/provisioning_session.h"
#include "ui/messages.h"
#include "ui/system_reason.h"

#include <QWidget>

namespace quorvane {

SessionMessages::SessionMessages(const ProvisioningSession* session, QWidget* window)
    : QObject(window), m_session(session), m_window(window)
{
    connect(session, &ProvisioningSession::finished, this, &SessionMessages::onFinished);
    connect(session, &ProvisioningSession::failed, this, &SessionMessages::onFailed);
    connect(session, &ProvisioningSession::addressRefused, this,
            [this] { Messages::show(m_window, m_session->status().reason); });
}

// A run ended by itself: its one device took the settings, the sheet's rows are done, or the
// subnet's static addresses are used up.
void SessionMessages::onFinished()
{
    const WaitStatus& status = m_session->status();
    if (!m_session->severalDevices())
        Messages::show(m_window,
                       QStringLiteral("Set Config Succ. IP: ") + status.device.toString());
    else if (status.phase == WaitStatus::Phase::Stopped)
        Messages::show(m_window, tr("Every row of the work sheet %1 is done; the run has ended.")
                                     .arg(m_session->sheetFile()));
    else if (!status.reason.isEmpty())
        Messages::show(m_window, status.reason);
}

// The message names the button as it reads in the interface language.
void SessionMessages::onFailed(const QString& reason)
{
    Messages::show(m_window, tr("Cannot wait for the device on UDP port %1: %2.\nClose the program "
                                "that uses this port, then press %3 again.")
                                 .arg(m_session->port())
                                 .arg(systemReason(reason), tr("Set Config")));
}

} // namespace quorvane
