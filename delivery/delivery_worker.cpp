#include "delivery/delivery_worker.h"

#include "delivery/neighbour_confirmation.h"
#include "delivery/neighbour_table.h"

#include <QMetaObject>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QPointer>
#include <QUdpSocket>

#include <limits>
#include <utility>

namespace quorvane {

namespace {
constexpr char kAnnouncement = 0x02;
// Datagrams larger than this are not announcements; they are read and dropped.
constexpr qint64 kMaxAnnouncementSize = 512;
// A device held off by its hardware address announces every moment while it restarts: an entry
// that names it and was confirmed this lately is taken as it is, not checked again each time.
// A new device at its address waits at most this long more; it is never sent to on such an entry.
constexpr std::chrono::milliseconds kHeldEntryFresh{1000};

void countOne(int& counter)
{
    if (counter < std::numeric_limits<int>::max())
        ++counter;
}
} // namespace

DeliveryWorker::DeliveryWorker(const ConfigPacket& packet, quint16 port, QObject* parent)
    : QObject(parent), m_port(port), m_hardwareWait(NeighbourConfirmation::kDefaultWait),
      m_confirmation(new NeighbourConfirmation(this))
{
    setPacket(packet);
    connect(m_confirmation, &NeighbourConfirmation::done, this,
            &DeliveryWorker::onHardwareConfirmed);
}

DeliveryWorker::~DeliveryWorker()
{
    closeSocket();
}

void DeliveryWorker::start()
{
    stop();
    m_ignored = 0;
    m_anythingArrived = false;
    m_tooClose = 0;
    m_heldOff = 0;
    m_heldOffAnnouncer.clear();
    m_heldOffHardware.clear();
    m_lastAnswer.invalidate();
    m_socket = new QUdpSocket(this);
    // The device is on the local network: no system proxy may stand between it and this port.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QUdpSocket::readyRead, this, &DeliveryWorker::readPendingDatagrams);
    // DontShareAddress: exclusive on Windows, no SO_REUSEADDR elsewhere, so a port another program
    // holds fails here instead of silently splitting the device's traffic.
    if (m_socket->bind(QHostAddress::AnyIPv4, m_port, QAbstractSocket::DontShareAddress))
        return;
    const QString reason = m_socket->errorString();
    closeSocket();
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation, reason] {
            if (generation == m_generation)
                emit failed(reason);
        },
        Qt::QueuedConnection);
}

void DeliveryWorker::stop()
{
    ++m_generation;
    m_confirmation->stop();
    closeSocket();
}

bool DeliveryWorker::isWaiting() const
{
    return m_socket != nullptr;
}

quint16 DeliveryWorker::localPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

void DeliveryWorker::setKeepWaiting(bool keepWaiting)
{
    m_keepWaiting = keepWaiting;
}

void DeliveryWorker::setPacket(const ConfigPacket& packet)
{
    m_reply =
        QByteArray(reinterpret_cast<const char*>(packet.data()), static_cast<int>(packet.size()));
}

void DeliveryWorker::setHoldOff(std::chrono::milliseconds holdOff)
{
    m_holdOff = holdOff;
}

void DeliveryWorker::setHardwareWait(std::chrono::milliseconds wait)
{
    m_hardwareWait = wait;
}

void DeliveryWorker::setAnsweredDevices(AnsweredDevices* answered)
{
    m_answered = answered ? answered : &m_ownAnswered;
}

void DeliveryWorker::setMinInterval(std::chrono::milliseconds minInterval)
{
    m_minInterval = minInterval;
}

void DeliveryWorker::setLocalAddresses(const QList<LocalAddress>& local)
{
    m_local = local;
}

void DeliveryWorker::setAnswerer(Answerer answerer)
{
    m_answerer = std::move(answerer);
}

int DeliveryWorker::ignoredCount() const
{
    return m_ignored;
}

bool DeliveryWorker::anythingArrived() const
{
    return m_anythingArrived;
}

int DeliveryWorker::tooCloseCount() const
{
    return m_tooClose;
}

int DeliveryWorker::heldOffCount() const
{
    return m_heldOff;
}

const QHostAddress& DeliveryWorker::heldOffAnnouncer() const
{
    return m_heldOffAnnouncer;
}

std::optional<std::chrono::milliseconds> DeliveryWorker::heldSince(const QHostAddress& device) const
{
    if (device == m_heldOffAnnouncer && !m_heldOffHardware.isEmpty())
        return m_answered->heldSinceHardware(m_heldOffHardware);
    return m_answered->heldSince(device);
}

QHostAddress DeliveryWorker::confirming() const
{
    return m_confirmation->isRunning() ? m_confirmation->device() : QHostAddress();
}

// Reads at most kDatagramsPerPass datagrams. Each read re-arms the socket's read notifier, so
// datagrams still waiting bring another readyRead on the next pass of the event loop.
void DeliveryWorker::readPendingDatagrams()
{
    const QPointer<DeliveryWorker> alive(this);
    const quint64 generation = m_generation;
    ++m_readDepth;
    // readyRead means a datagram is waiting: reading before asking saves a call per announcement.
    for (int read = 0; read < kDatagramsPerPass && m_socket && m_generation == generation; ++read) {
        if (read > 0 && !m_socket->hasPendingDatagrams())
            break;
        const QNetworkDatagram datagram = m_socket->receiveDatagram(kMaxAnnouncementSize + 1);
        DeliveryArrival arrival{static_cast<int>(datagram.interfaceIndex()), false, {}};
        if (!shouldAnswer(datagram, arrival))
            continue;
        if (hardwareMayBeKnown(datagram.senderAddress(), arrival)) {
            // One address at a time: the others announce again. The answer goes to the latest
            // announcement from the address being confirmed: the device that announced first may
            // have gone, and another taken its place, from a port of its own.
            if (m_confirmation->isRunning()) {
                if (datagram.senderAddress() == m_confirmation->device()) {
                    m_confirmingDatagram = datagram;
                    m_confirmingArrival = arrival;
                    m_confirmingHeldByAddress =
                        m_confirmingHeldByAddress ||
                        m_answered->heldSince(datagram.senderAddress()).has_value();
                }
                continue;
            }
            m_confirmingDatagram = datagram;
            m_confirmingArrival = arrival;
            m_confirmingHeldByAddress = m_answered->heldSince(datagram.senderAddress()).has_value();
            m_confirmation->start(datagram.senderAddress(), arrival.interfaceIndex, m_hardwareWait);
            emit confirmingHardware(datagram.senderAddress());
            if (!alive)
                return;
            continue;
        }
        if (!answer(datagram, arrival))
            return;
    }
    --m_readDepth;
}

bool DeliveryWorker::answer(const QNetworkDatagram& datagram, const DeliveryArrival& arrival)
{
    const QPointer<DeliveryWorker> alive(this);
    const quint64 generation = m_generation;
    std::optional<QByteArray> reply = m_reply;
    if (m_answerer)
        reply = m_answerer(datagram.senderAddress(), arrival);
    if (!alive)
        return false;
    if (!m_socket || m_generation != generation)
        return true;
    if (!reply) {
        countOne(m_ignored);
        return true;
    }
    // A failed send is not fatal: the device announces again and the wait goes on.
    if (m_socket->writeDatagram(datagram.makeReply(*reply)) != reply->size()) {
        emit notSent(datagram.senderAddress());
        return static_cast<bool>(alive);
    }
    m_answered->remember(datagram.senderAddress(), m_holdOff, std::chrono::milliseconds(0),
                         arrival.hardwareAddress);
    m_lastAnswer.start();
    if (!m_keepWaiting)
        closeSocket();
    emit answered(datagram.senderAddress(), arrival);
    // The receiver may have deleted the worker; then nothing of it may be touched.
    return static_cast<bool>(alive);
}

// A device on one of this PC's subnets, heard on an interface that is not loopback, has an entry
// in the neighbour table.
bool DeliveryWorker::hardwareMayBeKnown(const QHostAddress& device,
                                        const DeliveryArrival& arrival) const
{
    if (m_hardwareWait.count() <= 0)
        return false;
    const std::optional<LocalAddress> via = localNetworkOf(device, m_local, arrival.interfaceIndex);
    return via && !via->loopback;
}

void DeliveryWorker::holdOff(const QHostAddress& device, const QString& hardwareAddress)
{
    m_heldOffAnnouncer = device;
    m_heldOffHardware = hardwareAddress;
    countOne(m_heldOff);
}

void DeliveryWorker::onHardwareConfirmed(const QHostAddress& device, const QString& hardwareAddress)
{
    const QNetworkDatagram datagram = std::exchange(m_confirmingDatagram, QNetworkDatagram());
    if (!m_socket || datagram.senderAddress() != device)
        return;
    if (!hardwareAddress.isEmpty() && m_answered->heldSinceHardware(hardwareAddress)) {
        holdOff(device, hardwareAddress);
        return;
    }
    if (hardwareAddress.isEmpty() && m_confirmingHeldByAddress) {
        holdOff(device, QString());
        return;
    }
    // Not confirmed, and the table still names a device answered before: the packet would go to
    // that device, which has its settings and another address by now, and never reach the one
    // that announced. It is not sent; the device announces again and is confirmed once the
    // system has checked the entry (it does once the entry turns stale).
    if (hardwareAddress.isEmpty()) {
        const QString named = readNeighbourEntry(device, m_confirmingArrival.interfaceIndex)
                                  .hardwareAddress.toLower();
        if (m_answered->wasAnswered(named)) {
            holdOff(device, QString());
            return;
        }
    }
    DeliveryArrival arrival = m_confirmingArrival;
    arrival.hardwareChecked = true;
    arrival.hardwareAddress = hardwareAddress;
    answer(datagram, arrival);
}

// Counts what arrives, and tells an announcement to answer from everything else.
bool DeliveryWorker::shouldAnswer(const QNetworkDatagram& datagram, const DeliveryArrival& arrival)
{
    if (!datagram.isValid()) // nothing was read
        return false;
    m_anythingArrived = true;
    const QByteArray data = datagram.data();
    const QHostAddress sender = datagram.senderAddress();
    const bool announcement =
        !data.isEmpty() && data.size() <= kMaxAnnouncementSize && data.at(0) == kAnnouncement;
    // A device just configured announces until it restarts: that is not junk. One known by its
    // hardware address is told from a new device at the same address once that is confirmed,
    // unless the table has just confirmed it.
    if (announcement && hardwareMayBeKnown(sender, arrival)) {
        const NeighbourEntry entry = m_answered->holdsHardware()
                                         ? readNeighbourEntry(sender, arrival.interfaceIndex)
                                         : NeighbourEntry();
        if (entry.state == NeighbourState::Reachable && entry.confirmedAgo &&
            *entry.confirmedAgo <= kHeldEntryFresh &&
            m_answered->heldSinceHardware(entry.hardwareAddress)) {
            holdOff(sender, entry.hardwareAddress);
            return false;
        }
    } else if (announcement && m_answered->heldSince(sender)) {
        holdOff(sender, QString());
        return false;
    }
    if (announcement && datagram.senderPort() > 0 && isAnswerableSource(sender, m_local)) {
        const bool tooClose = m_keepWaiting && m_lastAnswer.isValid() &&
                              m_lastAnswer.elapsed() < m_minInterval.count();
        if (!tooClose)
            return true;
        countOne(m_tooClose);
        return false;
    }
    countOne(m_ignored);
    return false;
}

// Closing frees the port at once. While a readyRead is being handled, the socket may be the one
// inside it, so it is deleted later, and without a parent: the receiver of answered() may delete
// the worker before the socket's own code has returned.
void DeliveryWorker::closeSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    if (m_readDepth > 0) {
        m_socket->setParent(nullptr);
        m_socket->deleteLater();
    } else {
        delete m_socket;
    }
    m_socket = nullptr;
}

} // namespace quorvane
