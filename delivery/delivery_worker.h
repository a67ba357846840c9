#pragma once

#include "config/config_packet.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>

class QUdpSocket;

// Waits on a UDP port for the device's announcement (first byte 0x02) and answers its sender with
// the configuration packet, once. One instance per send; destroying it ends the wait at once.
class DeliveryWorker : public QObject {
    Q_OBJECT
public:
    // Port 0 waits on a port the system chooses (see localPort()).
    explicit DeliveryWorker(const quorvane::ConfigPacket& packet,
                            quint16 port = quorvane::kDevicePort, QObject* parent = nullptr);
    ~DeliveryWorker() override;

    // Binds the port and starts a new run, ending any earlier one. A port that cannot be bound is
    // reported through failed().
    void start();
    // Ends the run without sending; no signal of it follows.
    void stop();
    bool isWaiting() const;
    // The port being waited on, 0 when not waiting.
    quint16 localPort() const;

signals:
    // Both signals are queued, so a receiver may delete the worker in its slot, and each is
    // dropped if stop() or start() comes first.

    // The packet was sent to this announcer (IPv4, as received); the run is over.
    void answered(const QHostAddress& device);
    // The run could not start; reason is the socket layer's own description.
    void failed(const QString& reason);

private:
    void readPendingDatagrams();
    void closeSocket();
    void notify(std::function<void()> emitSignal);

    QByteArray m_reply;
    quint16 m_port;
    QUdpSocket* m_socket = nullptr;
    quint64 m_run = 0;
};
