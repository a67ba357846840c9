#pragma once

#include <QObject>

class QSocketNotifier;

// Turns Ctrl+C and SIGTERM (a console close on Windows) into a signal of the event loop, so a run
// can end cleanly. One instance at a time.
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
