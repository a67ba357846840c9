#pragma once

#include <QObject>

class QWidget;

namespace quorvane {

class ProvisioningSession;

// The message boxes the session's events call for, over the window they were made for: the one
// device's success, the end of a sheet's rows or of the subnet's addresses, an address refused, a
// port that cannot be bound.
class SessionMessages : public QObject {
    Q_OBJECT
public:
    SessionMessages(const ProvisioningSession* session, QWidget* window);

private:
    void onFinished();
    void onFailed(const QString& reason);

    const ProvisioningSession* m_session;
    QWidget* m_window;
};

} // namespace quorvane
