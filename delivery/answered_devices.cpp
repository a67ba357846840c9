#include "delivery/answered_devices.h"

#include <algorithm>
#include <iterator>

namespace quorvane {

namespace {

template <typename Holds> void dropExpired(Holds& holds)
{
    for (auto hold = holds.begin(); hold != holds.end();)
        hold = hold->until.hasExpired() ? holds.erase(hold) : std::next(hold);
}

} // namespace

void AnsweredDevices::remember(const QHostAddress& device, std::chrono::milliseconds holdOff,
                               std::chrono::milliseconds answeredAgo,
                               const QString& hardwareAddress)
{
    // Holds that have run out are dropped as new ones come, so the memory stays small.
    dropExpired(m_holds);
    dropExpired(m_hardwareHolds);
    const QString hardware = hardwareAddress.toLower();
    if (!hardware.isEmpty())
        m_answeredHardware.insert(hardware);
    const std::chrono::milliseconds ago = std::max(answeredAgo, std::chrono::milliseconds(0));
    const std::chrono::milliseconds left = holdOff - ago;
    if (holdOff.count() <= 0 || left.count() <= 0) {
        m_holds.remove(device);
        if (!hardware.isEmpty())
            m_hardwareHolds.remove(hardware);
        return;
    }
    Hold hold;
    hold.since.start();
    hold.before = ago;
    hold.until = QDeadlineTimer(left, Qt::PreciseTimer);
    m_holds.insert(device, hold);
    if (!hardware.isEmpty())
        m_hardwareHolds.insert(hardware, hold);
}

std::optional<std::chrono::milliseconds> AnsweredDevices::heldFor(const Hold* hold)
{
    if (!hold || hold->until.hasExpired())
        return std::nullopt;
    return hold->before + std::chrono::milliseconds(hold->since.elapsed());
}

std::optional<std::chrono::milliseconds>
AnsweredDevices::heldSince(const QHostAddress& device) const
{
    const auto hold = m_holds.find(device);
    return heldFor(hold == m_holds.end() ? nullptr : &*hold);
}

std::optional<std::chrono::milliseconds>
AnsweredDevices::heldSinceHardware(const QString& hardwareAddress) const
{
    if (hardwareAddress.isEmpty())
        return std::nullopt;
    const auto hold = m_hardwareHolds.find(hardwareAddress.toLower());
    return heldFor(hold == m_hardwareHolds.end() ? nullptr : &*hold);
}

} // namespace quorvane
