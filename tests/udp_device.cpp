/*
 * Gives tests real UDP traffic on this machine: a probe for a free port, a device that announces
 * itself once, and a check of whether loopback source addresses survive. Each helper opens its own
 * sockets and closes them on return.
 */
#include "tests/udp_device.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

bool portIsFree(quint16 port)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

QByteArray announceFrom(const QHostAddress& device, quint16 port)
{
    QUdpSocket socket;
    if (!socket.bind(device, 0)) {
        ADD_FAILURE() << "cannot bind the device's socket";
        return {};
    }
    // The spy is in place before the announcement leaves, and wait() runs the event loop, so a
    // receiver living in this thread can answer.
    QSignalSpy replied(&socket, &QUdpSocket::readyRead);
    socket.writeDatagram(QByteArray("\x02\x10\x20", 3), QHostAddress::LocalHost, port);
    if (!replied.wait(5000))
        return {};
    return socket.receiveDatagram().data();
}

bool loopbackSourcesAreKept()
{
    // Measured once per process; later calls reuse the result, but the failure below is raised on
    // each call.
    static const bool kept = [] {
        const QHostAddress other(QStringLiteral("127.0.0.2"));
        QUdpSocket receiver;
        QUdpSocket sender;
        if (!receiver.bind(QHostAddress::LocalHost, 0) || !sender.bind(other, 0))
            return false;
        sender.writeDatagram(QByteArray("?"), QHostAddress::LocalHost, receiver.localPort());
        if (!receiver.waitForReadyRead(5000))
            return false;
        return receiver.receiveDatagram().senderAddress() == other;
    }();
    if (!kept && qEnvironmentVariableIsSet("QUORVANE_LOOPBACK_DEVICES"))
        ADD_FAILURE() << "the loopback interface was given the devices' addresses, yet a datagram "
                         "from 127.0.0.2 arrives from another address";
    return kept;
}
