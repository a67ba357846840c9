#include "delivery/answered_devices.h"

#include <iterator>

void AnsweredDevices::remember(const QHostAddress& device, std::chrono::milliseconds holdOff)
{
    // Holds that have run out are dropped as new ones come, so the memory stays small.
    for (auto hold = m_holds.begin(); hold != m_holds.end();)
        hold = hold->until.hasExpired() ? m_holds.erase(hold) : std::next(hold);
    if (holdOff.count() <= 0) {
        m_holds.remove(device);
        return;
    }
    Hold hold;
    hold.since.start();
    hold.until = QDeadlineTimer(holdOff, Qt::PreciseTimer);
    m_holds.insert(device, hold);
}

std::optional<std::chrono::milliseconds>
AnsweredDevices::heldSince(const QHostAddress& device) const
{
    const auto hold = m_holds.find(device);
    if (hold == m_holds.end() || hold->until.hasExpired())
        return std::nullopt;
    return std::chrono::milliseconds(hold->since.elapsed());
}
