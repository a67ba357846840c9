/*
 * Keeps one timed hold per answered device address: remember() writes it and sweeps out expired
 * ones, and heldSince() gives its age until the deadline passes.
 */
#include "delivery/answered_devices.h"

#include <algorithm>
#include <iterator>

namespace quorvane {

void AnsweredDevices::remember(const QHostAddress& device, std::chrono::milliseconds holdOff,
                               std::chrono::milliseconds answeredAgo)
{
    // Holds that have run out are dropped as new ones come, so the memory stays small.
    for (auto hold = m_holds.begin(); hold != m_holds.end();)
        hold = hold->until.hasExpired() ? m_holds.erase(hold) : std::next(hold);
    const std::chrono::milliseconds ago = std::max(answeredAgo, std::chrono::milliseconds(0));
    const std::chrono::milliseconds left = holdOff - ago;
    // An answer 50 s old under a 60 s hold leaves 10 s. With nothing left, an earlier hold on the
    // device goes too.
    if (holdOff.count() <= 0 || left.count() <= 0) {
        m_holds.remove(device);
        return;
    }
    Hold hold;
    hold.since.start();
    hold.before = ago;
    hold.until = QDeadlineTimer(left, Qt::PreciseTimer);
    m_holds.insert(device, hold);
}

std::optional<std::chrono::milliseconds>
AnsweredDevices::heldSince(const QHostAddress& device) const
{
    const auto hold = m_holds.find(device);
    if (hold == m_holds.end() || hold->until.hasExpired())
        return std::nullopt;
    // The age counts from the answer itself, not from the call to remember().
    return hold->before + std::chrono::milliseconds(hold->since.elapsed());
}

} // namespace quorvane
