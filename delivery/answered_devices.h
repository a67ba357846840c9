#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace quorvane {

// The devices answered lately. A device announces until it has applied its packet, so for a
// while after its answer it is not a new device. Kept by the program, not by one wait, so that
// Stop and Set Config again do not take a device that is still restarting for another.
//
// A device is known by its hardware address where this PC has one confirmed for it: every
// factory-fresh device announces from the same address, so the address alone would hold off the
// next device too. The address is held as well, for when the hardware address of a later
// announcement cannot be confirmed (and for devices without one: loopback, tests).
class AnsweredDevices {
public:
    // The device was answered answeredAgo ago (by this run or, read from a log, an earlier one) and
    // is held off until holdOff after that (0 or less: not at all). hardwareAddress: its confirmed
    // MAC, "02:11:22:33:44:55", or empty.
    void remember(const QHostAddress& device, std::chrono::milliseconds holdOff,
                  std::chrono::milliseconds answeredAgo = std::chrono::milliseconds(0),
                  const QString& hardwareAddress = QString());
    // How long ago a device at this address was answered, while it is still held off; empty
    // otherwise.
    std::optional<std::chrono::milliseconds> heldSince(const QHostAddress& device) const;
    // The same for the device with this hardware address, whatever address it announces from.
    std::optional<std::chrono::milliseconds>
    heldSinceHardware(const QString& hardwareAddress) const;
    // Whether the device with this hardware address was answered at all, held off or not any more.
    bool wasAnswered(const QString& hardwareAddress) const
    {
        return !hardwareAddress.isEmpty() && m_answeredHardware.contains(hardwareAddress.toLower());
    }
    // Whether any device is (or was lately) held by its hardware address.
    bool holdsHardware() const { return !m_hardwareHolds.isEmpty(); }

private:
    struct Hold {
        QElapsedTimer since;
        std::chrono::milliseconds before{0}; // answered this long before since started
        QDeadlineTimer until;
    };
    static std::optional<std::chrono::milliseconds> heldFor(const Hold* hold);

    QHash<QHostAddress, Hold> m_holds;
    QHash<QString, Hold> m_hardwareHolds;
    QSet<QString> m_answeredHardware; // every hardware address remembered, for the program's life
};

} // namespace quorvane
