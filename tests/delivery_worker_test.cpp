#include "delivery/delivery_worker.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWaitMs = 10000;
const QHostAddress kDeviceAddress("127.0.0.2");
const QHostAddress kOtherAddress("127.0.0.3");

quorvane::ConfigPacket Packet(std::uint8_t screenOff)
{
    quorvane::ConfigRecord record;
    record.screenOff = screenOff;
    return quorvane::EncodeConfigPacket(record);
}

QByteArray Bytes(const quorvane::ConfigPacket& packet)
{
    return QByteArray(reinterpret_cast<const char*>(packet.data()),
                      static_cast<int>(packet.size()));
}

QByteArray Datagram(int size, char first)
{
    QByteArray data(size, 'x');
    if (size > 0)
        data[0] = first;
    return data;
}

// Datagrams that are not announcements: wrong first byte, empty, or larger than 512 bytes.
const std::vector<QByteArray> kJunk = {
    Datagram(1, 0x01), Datagram(4, 0x00),   Datagram(4, '\xFF'),  Datagram(95, '\x82'),
    Datagram(0, 0),    Datagram(513, 0x02), Datagram(8192, 0x02),
};

// A socket on its own loopback address, playing a device or a junk sender.
std::unique_ptr<QUdpSocket> Peer(const QHostAddress& address)
{
    auto socket = std::make_unique<QUdpSocket>();
    EXPECT_TRUE(socket->bind(address, 0)) << socket->errorString().toStdString();
    return socket;
}

void Send(QUdpSocket& from, const QByteArray& datagram, quint16 port)
{
    EXPECT_EQ(from.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
}

std::vector<QByteArray> Drain(QUdpSocket& socket)
{
    std::vector<QByteArray> datagrams;
    while (socket.hasPendingDatagrams())
        datagrams.push_back(socket.receiveDatagram().data());
    return datagrams;
}

// Waits for a reply to arrive, then returns everything the peer holds.
std::vector<QByteArray> Replies(QUdpSocket& socket)
{
    EXPECT_TRUE(QTest::qWaitFor([&socket] { return socket.hasPendingDatagrams(); }, kWaitMs));
    return Drain(socket);
}

// Binds the port as another program would; false when it is still taken.
bool PortIsFree(quint16 port)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

class DeliveryWorkerTest : public testing::Test {
protected:
    // Starts a worker on the given port, or on one the system chooses, recording its notices.
    quint16 StartWorker(const quorvane::ConfigPacket& packet = Packet(60), quint16 port = 0)
    {
        m_worker = std::make_unique<DeliveryWorker>(packet, port);
        QObject::connect(m_worker.get(), &DeliveryWorker::answered,
                         [this](const QHostAddress& device) { m_devices.push_back(device); });
        QObject::connect(m_worker.get(), &DeliveryWorker::failed,
                         [this](const QString& reason) { m_failures.push_back(reason); });
        m_worker->start();
        return m_worker->localPort();
    }

    bool WaitForAnswer()
    {
        return QTest::qWaitFor([this] { return !m_devices.empty(); }, kWaitMs);
    }

    std::unique_ptr<DeliveryWorker> m_worker;
    std::vector<QHostAddress> m_devices;
    QStringList m_failures;
};

TEST_F(DeliveryWorkerTest, IgnoresJunkThenAnswersTheAnnouncerAndReportsItsAddress)
{
    const quint16 port = StartWorker();
    ASSERT_TRUE(m_worker->isWaiting());
    auto junk = Peer(kOtherAddress);
    auto device = Peer(kDeviceAddress);
    for (const QByteArray& datagram : kJunk)
        Send(*junk, datagram, port);
    Send(*device, "\x02SIM", port);

    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_EQ(Replies(*device), std::vector<QByteArray>{Bytes(Packet(60))});
    EXPECT_TRUE(Drain(*junk).empty());
    EXPECT_FALSE(m_worker->isWaiting());
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(DeliveryWorkerTest, AnswersAnnouncementsOfOneTo512Bytes)
{
    for (const int size : {1, 2, 512}) {
        SCOPED_TRACE(size);
        auto device = Peer(kDeviceAddress);
        Send(*device, Datagram(size, 0x02), StartWorker());
        EXPECT_EQ(Replies(*device), std::vector<QByteArray>{Bytes(Packet(60))});
    }
}

TEST_F(DeliveryWorkerTest, FirstValidAnnouncerWinsAndOnlyOnePacketIsSent)
{
    const quint16 port = StartWorker();
    auto first = Peer(kDeviceAddress);
    auto second = Peer(kOtherAddress);
    Send(*first, "\x02", port);
    Send(*second, "\x02", port);

    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(Replies(*first).size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_TRUE(Drain(*second).empty());
}

TEST_F(DeliveryWorkerTest, StopEndsTheRunWithoutSendingAndTheNextRunStartsAfresh)
{
    const quint16 port = StartWorker();
    auto device = Peer(kDeviceAddress);
    Send(*device, "\x02", port);
    m_worker->stop();
    EXPECT_FALSE(m_worker->isWaiting());
    EXPECT_TRUE(PortIsFree(port));
    QCoreApplication::processEvents();

    // A stop does not carry over: the next run waits and answers.
    m_worker->start();
    ASSERT_TRUE(m_worker->isWaiting());
    Send(*device, "\x02", m_worker->localPort());
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(Replies(*device).size(), 1u);
    EXPECT_EQ(m_devices.size(), 1u);
}

TEST_F(DeliveryWorkerTest, PortHeldByAnotherSocketIsReportedAsFailure)
{
    const std::pair<QHostAddress, QAbstractSocket::BindMode> holders[] = {
        {QHostAddress::AnyIPv4, QAbstractSocket::DontShareAddress},
        {QHostAddress::AnyIPv4, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint},
        {QHostAddress::LocalHost, QAbstractSocket::DefaultForPlatform},
    };
    for (const auto& [address, mode] : holders) {
        SCOPED_TRACE(address.toString().toStdString() + " mode " + std::to_string(int(mode)));
        QUdpSocket holder;
        ASSERT_TRUE(holder.bind(address, 0, mode));
        m_failures.clear();
        StartWorker(Packet(60), holder.localPort());
        EXPECT_FALSE(m_worker->isWaiting());
        EXPECT_TRUE(m_failures.isEmpty()) << "the failure is queued, not emitted inside start()";
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_failures.isEmpty(); }, kWaitMs));
        EXPECT_EQ(m_failures.size(), 1);
        EXPECT_FALSE(m_failures.first().isEmpty());
    }
}

TEST_F(DeliveryWorkerTest, FailureNoticeNeverOutlivesItsRun)
{
    auto holder = std::make_unique<QUdpSocket>();
    ASSERT_TRUE(holder->bind(QHostAddress::AnyIPv4, 0));
    const quint16 port = holder->localPort();
    StartWorker(Packet(60), port);
    m_worker->stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_failures.isEmpty());

    // A failed start followed at once by a good one: the worker waits and nothing says otherwise.
    m_worker->start();
    holder.reset();
    m_worker->start();
    ASSERT_TRUE(m_worker->isWaiting());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_failures.isEmpty());
    auto device = Peer(kDeviceAddress);
    Send(*device, "\x02", port);
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(DeliveryWorkerTest, JunkBurstDoesNotKeepTheNextAnnouncerWaiting)
{
    const quint16 port = StartWorker();
    // The burst comes from another thread while this one runs the worker; its socket comes back
    // here afterwards so we can see that nothing was sent to it.
    std::unique_ptr<QUdpSocket> junk;
    std::unique_ptr<QThread> burst(QThread::create([&junk, port] {
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(kOtherAddress, 0))
            return;
        for (int i = 0; i < 10000; ++i)
            socket->writeDatagram(kJunk[i % kJunk.size()], QHostAddress::LocalHost, port);
        socket->moveToThread(QCoreApplication::instance()->thread());
        junk = std::move(socket);
    }));
    burst->start();
    ASSERT_TRUE(QTest::qWaitFor([&burst] { return burst->isFinished(); }, kWaitMs));
    ASSERT_TRUE(junk);

    // Like the device, the announcer repeats itself until answered: the burst may have filled the
    // receive buffer and the kernel drops what does not fit.
    auto device = Peer(kDeviceAddress);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Send(*device, "\x02", port);
            return QTest::qWaitFor([&] { return device->hasPendingDatagrams(); }, 50);
        },
        kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(Drain(*device).size(), 1u);
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_TRUE(Drain(*junk).empty());
}

TEST_F(DeliveryWorkerTest, DestroyingEndsTheRunAtOnceWithoutSending)
{
    const quint16 port = StartWorker(Packet(1));
    auto device = Peer(kDeviceAddress);
    Send(*device, "\x02", port);
    m_worker.reset();
    EXPECT_TRUE(PortIsFree(port));

    // A later run on the same port answers with its own packet; the destroyed one sent nothing.
    StartWorker(Packet(2), port);
    ASSERT_TRUE(m_worker->isWaiting());
    QObject::connect(m_worker.get(), &DeliveryWorker::answered, [this] { m_worker.reset(); });
    Send(*device, "\x02", port);
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(m_worker, nullptr) << "the answered slot may destroy the worker";
    EXPECT_EQ(Replies(*device), std::vector<QByteArray>{Bytes(Packet(2))});
}

} // namespace
