#include "delivery/neighbour_confirmation.h"

#include "delivery/neighbour_table.h"

#include <QNetworkProxy>
#include <QThread>
#include <QUdpSocket>

namespace quorvane {

namespace {
constexpr quint16 kDiscardPort = 9;
} // namespace

NeighbourConfirmation::NeighbourConfirmation(QObject* parent) : QObject(parent)
{
    m_poll.setInterval(25);
    connect(&m_poll, &QTimer::timeout, this, &NeighbourConfirmation::check);
    m_nudge.setInterval(200);
    connect(&m_nudge, &QTimer::timeout, this, &NeighbourConfirmation::nudge);
}

NeighbourConfirmation::~NeighbourConfirmation() = default;

void NeighbourConfirmation::start(const QHostAddress& device, int interfaceIndex,
                                  std::chrono::milliseconds wait)
{
    stop();
    m_device = device;
    m_interfaceIndex = interfaceIndex;
    m_wait = wait;
    m_since.start();
#ifdef Q_OS_WIN
    startResolving();
#else
    forgetNeighbourEntry(device, interfaceIndex);
#endif
    // On Windows too: should the look-up be refused, the system's own check still runs.
    m_socket = new QUdpSocket(this);
    m_socket->setProxy(QNetworkProxy::NoProxy);
    nudge();
    m_nudge.start();
    m_poll.start();
}

void NeighbourConfirmation::stop()
{
    m_poll.stop();
    m_nudge.stop();
    m_resolving.reset();
    delete m_socket;
    m_socket = nullptr;
}

bool NeighbourConfirmation::isRunning() const
{
    return m_poll.isActive();
}

// An empty datagram to the discard port: nothing for the device to act on, but it makes the
// system use the address's entry, and so check it.
void NeighbourConfirmation::nudge()
{
    if (m_socket)
        m_socket->writeDatagram(QByteArray(), m_device, kDiscardPort);
}

// The lookup blocks until the device answers or the system gives up, so it runs on a thread of its
// own; only the flag it sets is shared.
void NeighbourConfirmation::startResolving()
{
    auto resolving = std::make_shared<std::atomic<int>>(0);
    m_resolving = resolving;
    m_lastResolve.start();
    QThread* thread =
        QThread::create([resolving, device = m_device, interfaceIndex = m_interfaceIndex] {
            resolving->store(resolveNeighbourEntry(device, interfaceIndex) ? 1 : 2);
        });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void NeighbourConfirmation::check()
{
    const NeighbourEntry entry = readNeighbourEntry(m_device, m_interfaceIndex);
    const std::chrono::milliseconds elapsed(m_since.elapsed());
    bool confirmed = entry.state == NeighbourState::Permanent;
    if (entry.state == NeighbourState::Reachable) {
        // The table counts in clock ticks (10 ms on Linux), rounded down: an answer up to a tick
        // before the start passes too, and it is as good; one from before the announcement
        // is seconds old.
        if (entry.confirmedAgo)
            confirmed = *entry.confirmedAgo <= elapsed;
        else // Windows says no time: the lookup started here has been answered
            confirmed = m_resolving && m_resolving->load() == 1;
    }
    // No answer yet: ask again while there is time, once a second at most.
    if (m_resolving && m_resolving->load() == 2 && m_lastResolve.elapsed() >= 1000 &&
        elapsed < m_wait)
        startResolving();
    if (!confirmed && elapsed < m_wait)
        return;
    const QHostAddress device = m_device;
    stop();
    emit done(device, confirmed ? entry.hardwareAddress : QString());
}

} // namespace quorvane
