#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include "tests/udp_device.h"

// A device in Config mode: announces itself from its own loopback address (127.0.0.x) and keeps
// what it is sent.
class LoopbackDevice {
public:
    explicit LoopbackDevice(const char* address);

    void announce(quint16 port);
    // Announces every 20 ms until answered (five seconds at most); returns the answer or nothing.
    QByteArray announceUntilAnswered(quint16 port);
    // Whether anything was sent to it that it has not read yet.
    bool wasAnswered() const;
    const QHostAddress& address() const { return m_address; }

private:
    QHostAddress m_address;
    QUdpSocket m_socket;
};
