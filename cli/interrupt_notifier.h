#pragma once

#include <QObject>

class QSocketNotifier;

namespace quorvane {

// Turns Ctrl+C, SIGTERM, SIGHUP (the terminal went away) and SIGPIPE (standard output's reader went
// away) into a signal of the event loop, so a run ends cleanly and its log is complete; on
// Windows a console close. One instance at a time.
class InterruptNotifier : public QObject {
    Q_OBJECT
public:
    explicit InterruptNotifier(QObject* parent = nullptr);
    ~InterruptNotifier() override;

signals:
    void interrupted();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace quorvane
