#include "delivery/delivery_worker.h"

#include <QMetaObject>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QPointer>
#include <QUdpSocket>

#include <limits>

namespace quorvane {

namespace {
constexpr char kAnnouncement = 0x02;
// Datagrams larger than this are not announcements; they are read and dropped.
constexpr qint64 kMaxAnnouncementSize = 512;
} // namespace

DeliveryWorker::DeliveryWorker(const ConfigPacket& packet, quint16 port, QObject* parent)
    : QObject(parent), m_port(port)
{
    setPacket(packet);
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
    m_heldOffAnnouncer.clear();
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

const QHostAddress& DeliveryWorker::heldOffAnnouncer() const
{
    return m_heldOffAnnouncer;
}

std::optional<std::chrono::milliseconds> DeliveryWorker::heldSince(const QHostAddress& device) const
{
    return m_answered->heldSince(device);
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
        if (!shouldAnswer(datagram))
            continue;
        const DeliveryArrival arrival{static_cast<int>(datagram.interfaceIndex())};
        std::optional<QByteArray> reply = m_reply;
        if (m_answerer)
            reply = m_answerer(datagram.senderAddress(), arrival);
        if (!alive)
            return;
        if (!m_socket || m_generation != generation)
            break;
        if (!reply) {
            if (m_ignored < std::numeric_limits<int>::max())
                ++m_ignored;
            continue;
        }
        // A failed send is not fatal: the device announces again and the wait goes on.
        if (m_socket->writeDatagram(datagram.makeReply(*reply)) != reply->size()) {
            emit notSent(datagram.senderAddress());
            if (!alive)
                return;
            continue;
        }
        m_answered->remember(datagram.senderAddress(), m_holdOff);
        m_lastAnswer.start();
        if (!m_keepWaiting)
            closeSocket();
        emit answered(datagram.senderAddress(), arrival);
        // The receiver may have deleted the worker; then nothing of it may be touched.
        if (!alive)
            return;
    }
    --m_readDepth;
}

// Counts what arrives, and tells an announcement to answer from everything else.
bool DeliveryWorker::shouldAnswer(const QNetworkDatagram& datagram)
{
    if (!datagram.isValid()) // nothing was read
        return false;
    m_anythingArrived = true;
    const QByteArray data = datagram.data();
    const bool announcement =
        !data.isEmpty() && data.size() <= kMaxAnnouncementSize && data.at(0) == kAnnouncement;
    // A device just configured announces until it restarts: that is not junk.
    if (announcement && m_answered->heldSince(datagram.senderAddress())) {
        m_heldOffAnnouncer = datagram.senderAddress();
        return false;
    }
    if (announcement && datagram.senderPort() > 0 &&
        IsAnswerableSource(datagram.senderAddress(), m_local)) {
        const bool tooClose = m_keepWaiting && m_lastAnswer.isValid() &&
                              m_lastAnswer.elapsed() < m_minInterval.count();
        if (!tooClose)
            return true;
        if (m_tooClose < std::numeric_limits<int>::max())
            ++m_tooClose;
        return false;
    }
    if (m_ignored < std::numeric_limits<int>::max())
        ++m_ignored;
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
