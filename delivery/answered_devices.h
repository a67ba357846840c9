#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>

#include <chrono>
#include <optional>

// The devices answered lately. A device announces until it has applied its packet, so for a
// while after its answer its address is not a new device. Kept by the program, not by one wait,
// so that Stop and Set Config again do not take a device that is still restarting for another.
class AnsweredDevices {
public:
    // The device was answered now and is held off for holdOff (0 or less: not at all).
    void remember(const QHostAddress& device, std::chrono::milliseconds holdOff);
    // How long ago the device was answered, while it is still held off; empty otherwise.
    std::optional<std::chrono::milliseconds> heldSince(const QHostAddress& device) const;

private:
    struct Hold {
        QElapsedTimer since;
        QDeadlineTimer until;
    };
    QHash<QHostAddress, Hold> m_holds;
};
