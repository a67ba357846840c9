#include "delivery/delivery_worker.h"

#include <QMetaObject>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
constexpr char kAnnouncement = 0x02;
// Datagrams larger than this are not announcements; they are read and dropped.
constexpr qint64 kMaxAnnouncementSize = 512;
} // namespace

DeliveryWorker::DeliveryWorker(const quorvane::ConfigPacket& packet, quint16 port, QObject* parent)
    : QObject(parent), m_packet(packet), m_port(port)
{}

DeliveryWorker::~DeliveryWorker() = default;

void DeliveryWorker::start()
{
    stop();
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &DeliveryWorker::readPendingDatagrams);
    // DontShareAddress: exclusive on Windows, no SO_REUSEADDR elsewhere, so a port another program
    // holds fails here instead of silently splitting the device's traffic.
    if (m_socket->bind(QHostAddress::AnyIPv4, m_port, QAbstractSocket::DontShareAddress))
        return;
    const QString reason = m_socket->errorString();
    stop();
    QMetaObject::invokeMethod(
        this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
}

void DeliveryWorker::stop()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    m_socket->deleteLater();
    m_socket = nullptr;
}

bool DeliveryWorker::isWaiting() const
{
    return m_socket != nullptr;
}

void DeliveryWorker::readPendingDatagrams()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(kMaxAnnouncementSize + 1);
        const QByteArray data = datagram.data();
        if (!datagram.isValid() || data.isEmpty() || data.size() > kMaxAnnouncementSize ||
            data.at(0) != kAnnouncement)
            continue;
        const QByteArray reply(reinterpret_cast<const char*>(m_packet.data()),
                               static_cast<int>(m_packet.size()));
        // A failed send is not fatal: the device announces again and the wait goes on.
        if (m_socket->writeDatagram(datagram.makeReply(reply)) != reply.size())
            continue;
        const QHostAddress device = datagram.senderAddress();
        stop();
        emit answered(device);
        return;
    }
}
