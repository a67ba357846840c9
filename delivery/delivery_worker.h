#pragma once

#include "config/config_packet.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;

// Waits on a UDP port for the device's announcement (first byte 0x02) and answers its sender with
// the configuration packet, once. One instance per send; destroying it ends the wait at once.
class DeliveryWorker : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDevicePort = 5135;

    explicit DeliveryWorker(const quorvane::ConfigPacket& packet, quint16 port = kDevicePort,
                            QObject* parent = nullptr);
    ~DeliveryWorker() override;

    // Binds the port and starts waiting. A port that cannot be bound is reported through failed(),
    // queued, so the caller may finish its own state change first.
    void start();
    // Ends a wait without sending; no signal follows.
    void stop();
    bool isWaiting() const;

signals:
    // The packet was sent to this announcer (IPv4, as received); the wait is over.
    void answered(const QHostAddress& device);
    // The wait could not start; reason is the socket layer's own description.
    void failed(const QString& reason);

private:
    void readPendingDatagrams();

    quorvane::ConfigPacket m_packet;
    quint16 m_port;
    QUdpSocket* m_socket = nullptr;
};
