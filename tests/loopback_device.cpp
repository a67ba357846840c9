/*
 * Plays a device on a loopback address: it sends its announcement over UDP and looks for a reply
 * on the same socket.
 */
#include "tests/loopback_device.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>

#include <gtest/gtest.h>

namespace {
constexpr int kWaitMs = 5000;
constexpr int kAnnounceEveryMs = 20;
} // namespace

LoopbackDevice::LoopbackDevice(const char* address) : m_address(QString::fromLatin1(address))
{
    // Port 0 lets the system pick a free one.
    EXPECT_TRUE(m_socket.bind(m_address, 0)) << m_socket.errorString().toStdString();
}

void LoopbackDevice::announce(quint16 port)
{
    m_socket.writeDatagram(QByteArray("\x02SIM", 4), QHostAddress::LocalHost, port);
}

QByteArray LoopbackDevice::announceUntilAnswered(quint16 port)
{
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(kWaitMs)) {
        announce(port);
        // Repeats the announcement, since a datagram sent before anyone listens is lost.
        if (QTest::qWaitFor([this] { return m_socket.hasPendingDatagrams(); }, kAnnounceEveryMs))
            return m_socket.receiveDatagram().data();
    }
    return {};
}

bool LoopbackDevice::wasAnswered() const
{
    // Leaves the reply queued.
    return m_socket.hasPendingDatagrams();
}
