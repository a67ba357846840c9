#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>

#include <chrono>
#include <optional>

namespace quorvane {

// The devices answered lately. A device announces until it has applied its packet, so for a
// while after its answer its address is not a new device. Kept by the program, not by one wait,
// so that Stop and Set Config again do not take a device that is still restarting for another.
class AnsweredDevices {
public:
    // The device was answered answeredAgo ago (by this run or, read from a log, an earlier one) and
    // is held off until holdOff after that (0 or less: not at all).
    void remember(const QHostAddress& device, std::chrono::milliseconds holdOff,
                  std::chrono::milliseconds answeredAgo = std::chrono::milliseconds(0));
    // How long ago the device was answered, while it is still held off; empty otherwise.
    std::optional<std::chrono::milliseconds> heldSince(const QHostAddress& device) const;

private:
    struct Hold {
        QElapsedTimer since;
        std::chrono::milliseconds before{0}; // answered this long before since started
        QDeadlineTimer until;
    };
    QHash<QHostAddress, Hold> m_holds;
};

} // namespace quorvane
