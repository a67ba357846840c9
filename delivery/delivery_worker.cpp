#include "delivery/delivery_worker.h"

#include <QMetaObject>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>

namespace {
constexpr char kAnnouncement = 0x02;
// Datagrams larger than this are not announcements; they are read and dropped.
constexpr qint64 kMaxAnnouncementSize = 512;
} // namespace

DeliveryWorker::DeliveryWorker(const quorvane::ConfigPacket& packet, quint16 port, QObject* parent)
    : QObject(parent),
      m_reply(reinterpret_cast<const char*>(packet.data()), static_cast<int>(packet.size())),
      m_port(port)
{}

// The socket is a child: it closes with the worker, and queued notices die with it.
DeliveryWorker::~DeliveryWorker() = default;

void DeliveryWorker::start()
{
    stop();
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
    notify([this, reason] { emit failed(reason); });
}

void DeliveryWorker::stop()
{
    ++m_run;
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

void DeliveryWorker::readPendingDatagrams()
{
    // readyRead means a datagram is waiting: reading before asking saves a call per announcement.
    do {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(kMaxAnnouncementSize + 1);
        const QByteArray data = datagram.data();
        if (!datagram.isValid() || data.isEmpty() || data.size() > kMaxAnnouncementSize ||
            data.at(0) != kAnnouncement)
            continue;
        // A failed send is not fatal: the device announces again and the wait goes on.
        if (m_socket->writeDatagram(datagram.makeReply(m_reply)) != m_reply.size())
            continue;
        closeSocket();
        notify([this, device = datagram.senderAddress()] { emit answered(device); });
    } while (m_socket && m_socket->hasPendingDatagrams());
}

// The socket may be inside its own readyRead, so it is deleted later; closing frees the port now.
void DeliveryWorker::closeSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    m_socket->deleteLater();
    m_socket = nullptr;
}

// Queues a notice of the current run; it is dropped if another run starts or stop() comes first.
void DeliveryWorker::notify(std::function<void()> emitSignal)
{
    QMetaObject::invokeMethod(
        this,
        [this, run = m_run, emitSignal = std::move(emitSignal)] {
            if (run == m_run)
                emitSignal();
        },
        Qt::QueuedConnection);
}
