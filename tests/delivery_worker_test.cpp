#include "delivery/delivery_worker.h"
#include "tests/network_printers.h"
#include "tests/packet_bytes.h"
#include "tests/udp_device.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace quorvane;

namespace {

constexpr int kWaitMs = 10000;
const QHostAddress kDeviceAddress("127.0.0.2");
const QHostAddress kOtherAddress("127.0.0.3");

quorvane::ConfigPacket configPacket(std::uint8_t screenOff)
{
    quorvane::ConfigRecord record;
    record.screenOff = screenOff;
    return quorvane::encodeConfigPacket(record);
}

QByteArray filledDatagram(int size, char first)
{
    QByteArray data(size, 'x');
    if (size > 0)
        data[0] = first;
    return data;
}

// Datagrams that are not announcements: wrong first byte, empty, or larger than 512 bytes.
const std::vector<QByteArray> kJunk = {
    filledDatagram(1, 0x01),    filledDatagram(4, 0x00), filledDatagram(4, '\xFF'),
    filledDatagram(95, '\x82'), filledDatagram(0, 0),    filledDatagram(513, 0x02),
    filledDatagram(8192, 0x02),
};

// A socket on its own loopback address, playing a device or a junk sender.
std::unique_ptr<QUdpSocket> peer(const QHostAddress& address)
{
    auto socket = std::make_unique<QUdpSocket>();
    EXPECT_TRUE(socket->bind(address, 0)) << socket->errorString().toStdString();
    return socket;
}

void sendDatagram(QUdpSocket& from, const QByteArray& datagram, quint16 port)
{
    EXPECT_EQ(from.writeDatagram(datagram, QHostAddress::LocalHost, port), datagram.size());
}

std::vector<QByteArray> drain(QUdpSocket& socket)
{
    std::vector<QByteArray> datagrams;
    while (socket.hasPendingDatagrams())
        datagrams.push_back(socket.receiveDatagram().data());
    return datagrams;
}

// Waits for a reply to arrive, then returns everything the peer holds.
std::vector<QByteArray> replies(QUdpSocket& socket)
{
    EXPECT_TRUE(QTest::qWaitFor([&socket] { return socket.hasPendingDatagrams(); }, kWaitMs));
    return drain(socket);
}

class DeliveryWorkerTest : public testing::Test {
protected:
    // Starts a worker on the given port, or on one the system chooses, recording its notices.
    // m_onAnswer, when set, runs inside the answered() slot.
    quint16 startWorker(const quorvane::ConfigPacket& packet = configPacket(60), quint16 port = 0,
                        bool keepWaiting = false,
                        std::chrono::milliseconds holdOff = std::chrono::milliseconds(0))
    {
        m_worker = std::make_unique<DeliveryWorker>(packet, port);
        m_worker->setKeepWaiting(keepWaiting);
        m_worker->setHoldOff(holdOff);
        QObject::connect(m_worker.get(), &DeliveryWorker::answered,
                         [this](const QHostAddress& device, const DeliveryArrival& arrival) {
                             m_devices.push_back(device);
                             m_arrivals.push_back(arrival);
                             if (m_onAnswer)
                                 m_onAnswer(device);
                         });
        QObject::connect(m_worker.get(), &DeliveryWorker::failed,
                         [this](const QString& reason) { m_failures.push_back(reason); });
        m_worker->start();
        return m_worker->localPort();
    }

    bool waitForAnswers(std::size_t count = 1)
    {
        return QTest::qWaitFor([this, count] { return m_devices.size() >= count; }, kWaitMs);
    }
    bool waitForAnswer() { return waitForAnswers(1); }

    std::unique_ptr<DeliveryWorker> m_worker;
    std::vector<QHostAddress> m_devices;
    std::vector<DeliveryArrival> m_arrivals;
    std::function<void(const QHostAddress&)> m_onAnswer;
    QStringList m_failures;
};

TEST_F(DeliveryWorkerTest, IgnoresJunkThenAnswersTheAnnouncerAndReportsItsAddress)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const quint16 port = startWorker();
    ASSERT_TRUE(m_worker->isWaiting());
    auto junk = peer(kOtherAddress);
    auto device = peer(kDeviceAddress);
    for (const QByteArray& datagram : kJunk)
        sendDatagram(*junk, datagram, port);
    sendDatagram(*device, "\x02SIM", port);

    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_EQ(replies(*device), std::vector<QByteArray>{bytesOf(configPacket(60))});
    EXPECT_TRUE(drain(*junk).empty());
    EXPECT_FALSE(m_worker->isWaiting());
    EXPECT_TRUE(m_failures.isEmpty());
    EXPECT_EQ(m_worker->ignoredCount(), static_cast<int>(kJunk.size()));
    EXPECT_TRUE(m_worker->anythingArrived());

    // The counts are per run.
    m_worker->start();
    EXPECT_EQ(m_worker->ignoredCount(), 0);
    EXPECT_FALSE(m_worker->anythingArrived());
    sendDatagram(*device, "\x02", m_worker->localPort());
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(m_worker->ignoredCount(), 0);
    EXPECT_TRUE(m_worker->anythingArrived());
}

TEST_F(DeliveryWorkerTest, ArrivalNamesTheInterface)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    int loopbackIndex = 0;
    for (const LocalAddress& local : localIpv4Addresses()) {
        if (local.loopback)
            loopbackIndex = local.interfaceIndex;
    }
    ASSERT_NE(loopbackIndex, 0);
    const quint16 port = startWorker(configPacket(60), 0, true);
    // The spy keeps the arguments in QVariants, as a queued connection to another thread does.
    QSignalSpy spy(m_worker.get(), &DeliveryWorker::answered);
    auto device = peer(kDeviceAddress);
    for (const QHostAddress& to : {QHostAddress("127.0.0.1"), QHostAddress("127.0.0.5")})
        EXPECT_EQ(device->writeDatagram("\x02", to, port), 1);

    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(m_devices, (std::vector<QHostAddress>{kDeviceAddress, kDeviceAddress}));
    EXPECT_EQ(m_arrivals[0].interfaceIndex, loopbackIndex);
    EXPECT_EQ(m_arrivals[1].interfaceIndex, loopbackIndex);
    ASSERT_EQ(spy.size(), 2);
    const auto arrival = qvariant_cast<DeliveryArrival>(spy.at(1).at(1));
    EXPECT_EQ(arrival.interfaceIndex, loopbackIndex);

    EXPECT_EQ(drain(*device).size(), 2u);
}

TEST_F(DeliveryWorkerTest, AnswerIsToldEvenWhenStopFollowsInTheSameEventLoopPass)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const quint16 port = startWorker();
    auto device = peer(kDeviceAddress);
    sendDatagram(*device, "\x02", port);
    // One pass at a time, as the window's event loop runs, until the packet is out; then the
    // user's Stop, before anything else the worker may have left for a later pass.
    for (int pass = 0; pass < 100000 && !device->hasPendingDatagrams(); ++pass)
        QCoreApplication::processEvents();
    ASSERT_TRUE(device->hasPendingDatagrams());
    m_worker->stop();
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    QCoreApplication::processEvents();
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_EQ(drain(*device).size(), 1u);
}

// Whatever the receiver does in its slot, one packet went out and was told of exactly once.
TEST_F(DeliveryWorkerTest, ReceiverMayStopOrDeleteTheWorkerInItsSlot)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    enum class Action { Stop, DeleteLater, Delete };
    for (const bool keepWaiting : {false, true}) {
        for (const Action action : {Action::Stop, Action::DeleteLater, Action::Delete}) {
            SCOPED_TRACE(std::to_string(keepWaiting) + " " + std::to_string(int(action)));
            m_devices.clear();
            m_onAnswer = [this, action](const QHostAddress&) {
                switch (action) {
                case Action::Stop:
                    m_worker->stop();
                    break;
                case Action::DeleteLater:
                    m_worker->stop();
                    m_worker.release()->deleteLater();
                    break;
                case Action::Delete:
                    m_worker.reset();
                    break;
                }
            };
            const quint16 port = startWorker(configPacket(60), 0, keepWaiting);
            auto first = peer(kDeviceAddress);
            auto second = peer(kOtherAddress);
            sendDatagram(*first, "\x02", port);
            sendDatagram(*second, "\x02", port);
            ASSERT_TRUE(waitForAnswer());
            QCoreApplication::processEvents();
            EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
            EXPECT_EQ(drain(*first).size(), 1u);
            EXPECT_TRUE(drain(*second).empty());
            EXPECT_TRUE(portIsFree(port));
            m_onAnswer = nullptr;
        }
    }
}

TEST_F(DeliveryWorkerTest, AnswersAnnouncementsOfOneTo512Bytes)
{
    for (const int size : {1, 2, 512}) {
        SCOPED_TRACE(size);
        auto device = peer(kDeviceAddress);
        sendDatagram(*device, filledDatagram(size, 0x02), startWorker());
        EXPECT_EQ(replies(*device), std::vector<QByteArray>{bytesOf(configPacket(60))});
    }
}

TEST_F(DeliveryWorkerTest, FirstValidAnnouncerWinsAndOnlyOnePacketIsSent)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const quint16 port = startWorker();
    auto first = peer(kDeviceAddress);
    auto second = peer(kOtherAddress);
    sendDatagram(*first, "\x02", port);
    sendDatagram(*second, "\x02", port);

    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(replies(*first).size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_TRUE(drain(*second).empty());
}

// The slot moves the worker on to the next device; the calls take effect for the very next
// datagram, even one read in the same pass.
TEST_F(DeliveryWorkerTest, KeepsWaitingAndAnswersDeviceAfterDeviceWithItsOwnPacket)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QHostAddress addresses[] = {kDeviceAddress, kOtherAddress, QHostAddress("127.0.0.4")};
    std::uint8_t next = 1;
    m_onAnswer = [this, &next](const QHostAddress&) {
        m_worker->setPacket(configPacket(++next));
    };
    const quint16 port = startWorker(configPacket(1), 0, true, std::chrono::minutes(1));
    std::vector<std::unique_ptr<QUdpSocket>> devices;
    for (const QHostAddress& address : addresses) {
        devices.push_back(peer(address));
        // Every device announces twice before anything is read.
        sendDatagram(*devices.back(), "\x02", port);
        sendDatagram(*devices.back(), "\x02SIM", port);
    }

    ASSERT_TRUE(waitForAnswers(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_devices, std::vector<QHostAddress>(std::begin(addresses), std::end(addresses)));
    for (std::size_t i = 0; i < devices.size(); ++i)
        EXPECT_EQ(drain(*devices[i]),
                  std::vector<QByteArray>{bytesOf(configPacket(std::uint8_t(i + 1)))});
    EXPECT_TRUE(m_worker->isWaiting());
    EXPECT_EQ(m_worker->ignoredCount(), 0) << "a held-off device announcing again is not junk";

    // Without keep-waiting again, the next device ends the run.
    m_worker->setKeepWaiting(false);
    auto last = peer(QHostAddress("127.0.0.5"));
    sendDatagram(*last, "\x02", port);
    ASSERT_TRUE(waitForAnswers(4));
    EXPECT_EQ(replies(*last), std::vector<QByteArray>{bytesOf(configPacket(4))});
    EXPECT_FALSE(m_worker->isWaiting());
    EXPECT_TRUE(portIsFree(port));
}

TEST_F(DeliveryWorkerTest, HeldOffDeviceIsANewDeviceOnceTheTimeHasPassed)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    constexpr int kHoldMs = 50;
    QElapsedTimer sinceHold;
    m_onAnswer = [&sinceHold](const QHostAddress&) {
        if (!sinceHold.isValid())
            sinceHold.start();
    };
    const quint16 port = startWorker(configPacket(60), 0, true, std::chrono::milliseconds(kHoldMs));
    auto device = peer(kDeviceAddress);
    // Like the device, it announces again and again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sendDatagram(*device, "\x02", port);
            return m_devices.size() >= 2;
        },
        kWaitMs));
    EXPECT_GE(sinceHold.elapsed(), kHoldMs);
    EXPECT_EQ(m_devices, (std::vector<QHostAddress>{kDeviceAddress, kDeviceAddress}));
    EXPECT_EQ(m_worker->ignoredCount(), 0);
}

TEST_F(DeliveryWorkerTest, StopEndsTheRunWithoutSendingAndTheNextRunStartsAfresh)
{
    const quint16 port = startWorker();
    auto device = peer(kDeviceAddress);
    sendDatagram(*device, "\x02", port);
    m_worker->stop();
    EXPECT_FALSE(m_worker->isWaiting());
    EXPECT_TRUE(portIsFree(port));
    QCoreApplication::processEvents();

    // A stop does not carry over: the next run waits and answers.
    m_worker->start();
    ASSERT_TRUE(m_worker->isWaiting());
    sendDatagram(*device, "\x02", m_worker->localPort());
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(replies(*device).size(), 1u);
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
        startWorker(configPacket(60), holder.localPort());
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
    startWorker(configPacket(60), port);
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
    auto device = peer(kDeviceAddress);
    sendDatagram(*device, "\x02", port);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(DeliveryWorkerTest, JunkBurstDoesNotKeepTheNextAnnouncerWaiting)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const quint16 port = startWorker();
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
    auto device = peer(kDeviceAddress);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sendDatagram(*device, "\x02", port);
            return QTest::qWaitFor([&] { return device->hasPendingDatagrams(); }, 50);
        },
        kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(drain(*device).size(), 1u);
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_TRUE(drain(*junk).empty());
}

// A backlog is read a bounded batch per readyRead, the event loop running between batches, and the
// last datagram of it is still reached.
TEST_F(DeliveryWorkerTest, ReadsABacklogInBoundedPassesToTheEnd)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const quint16 port = startWorker();
    // Connected after the worker's own slot, so it runs when the worker's pass is over. Counted per
    // readyRead, not per processEvents: on Windows one processEvents delivers every notification
    // that is due.
    auto* socket = m_worker->findChild<QUdpSocket*>();
    ASSERT_TRUE(socket);
    std::vector<int> readInPass;
    int readBefore = 0;
    QObject::connect(socket, &QUdpSocket::readyRead, socket, [&] {
        readInPass.push_back(m_worker->ignoredCount() - readBefore);
        readBefore = m_worker->ignoredCount();
    });
    auto junk = peer(kOtherAddress);
    auto device = peer(kDeviceAddress);
    constexpr int kJunkCount = 2 * DeliveryWorker::kDatagramsPerPass + 10;
    for (int i = 0; i < kJunkCount; ++i)
        sendDatagram(*junk, filledDatagram(8, 0x01), port);
    sendDatagram(*device, "\x02", port);

    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(m_worker->ignoredCount(), kJunkCount);
    EXPECT_GE(readInPass.size(), 3u);
    for (const int read : readInPass)
        EXPECT_LE(read, DeliveryWorker::kDatagramsPerPass);
    EXPECT_EQ(drain(*device).size(), 1u);
}

#ifdef Q_OS_LINUX
// A raw socket sends UDP datagrams with any source address; it needs CAP_NET_RAW (root).
class ForgingSocket {
public:
    ForgingSocket() : m_fd(socket(AF_INET, SOCK_RAW, IPPROTO_RAW)) {}
    ~ForgingSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ForgingSocket(const ForgingSocket&) = delete;
    ForgingSocket& operator=(const ForgingSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Sends payload from source:sourcePort to 127.0.0.1:port.
    bool send(const QHostAddress& source, quint16 sourcePort, quint16 port,
              const QByteArray& payload) const
    {
        const quint16 udpLength = static_cast<quint16>(8 + payload.size());
        QByteArray packet(20 + udpLength, 0);
        uchar* ip = reinterpret_cast<uchar*>(packet.data());
        ip[0] = 0x45; // IPv4, 20-byte header
        qToBigEndian<quint16>(static_cast<quint16>(packet.size()), ip + 2);
        ip[8] = 64; // TTL
        ip[9] = IPPROTO_UDP;
        qToBigEndian<quint32>(source.toIPv4Address(), ip + 12);
        qToBigEndian<quint32>(INADDR_LOOPBACK, ip + 16);
        uchar* udp = ip + 20; // checksum 0: none
        qToBigEndian<quint16>(sourcePort, udp);
        qToBigEndian<quint16>(port, udp + 2);
        qToBigEndian<quint16>(udpLength, udp + 4);
        std::copy(payload.begin(), payload.end(), packet.begin() + 28);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return sendto(m_fd, packet.constData(), packet.size(), 0,
                      reinterpret_cast<const sockaddr*>(&to), sizeof to) == packet.size();
    }

private:
    int m_fd;
};
#endif

// Announcements that claim a broadcast, network or multicast source, or port 0, are never
// answered: the packet would go to every host on the subnet, or nowhere.
TEST_F(DeliveryWorkerTest, IgnoresAnnouncementsFromBroadcastOrMulticastSourcesOrPortZero)
{
#ifdef Q_OS_LINUX
    const ForgingSocket forger;
    if (!forger.isOpen())
        GTEST_SKIP() << "forging a source address needs a raw socket (CAP_NET_RAW)";
    const quint16 port = startWorker();
    m_worker->setLocalAddresses(localIpv4Addresses());
    // A reply to a broadcast or multicast source would be heard here.
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::AnyIPv4, 0));
    const quint16 listenerPort = listener.localPort();
    const std::pair<QHostAddress, quint16> sources[] = {
        {QHostAddress("127.255.255.255"), listenerPort}, // the loopback subnet's broadcast
        {QHostAddress("127.0.0.0"), listenerPort},       // and its network address
        {QHostAddress("224.0.0.1"), listenerPort},       // all hosts
        {kOtherAddress, 0},
    };
    for (const auto& [source, sourcePort] : sources)
        ASSERT_TRUE(forger.send(source, sourcePort, port, "\x02"));
    auto device = peer(kDeviceAddress);
    sendDatagram(*device, "\x02", port);

    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(m_devices, std::vector<QHostAddress>{kDeviceAddress});
    EXPECT_EQ(m_worker->ignoredCount(), static_cast<int>(std::size(sources)));
    EXPECT_EQ(drain(*device).size(), 1u);
    // Loopback delivers at once: anything sent to the listener would be there by now.
    EXPECT_TRUE(drain(listener).empty());
#else
    GTEST_SKIP() << "forging a source address is done with Linux raw sockets";
#endif
}

TEST_F(DeliveryWorkerTest, DestroyingEndsTheRunAtOnceWithoutSending)
{
    const quint16 port = startWorker(configPacket(1));
    auto device = peer(kDeviceAddress);
    sendDatagram(*device, "\x02", port);
    m_worker.reset();
    EXPECT_TRUE(portIsFree(port));

    // A later run on the same port answers with its own packet; the destroyed one sent nothing.
    startWorker(configPacket(2), port);
    ASSERT_TRUE(m_worker->isWaiting());
    QObject::connect(m_worker.get(), &DeliveryWorker::answered, [this] { m_worker.reset(); });
    sendDatagram(*device, "\x02", port);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(m_worker, nullptr) << "the answered slot may destroy the worker";
    EXPECT_EQ(replies(*device), std::vector<QByteArray>{bytesOf(configPacket(2))});
}

} // namespace

namespace {

// A device answered with its hardware address is held off by it whatever address it comes back
// with; another device at its address is not held by that, only by the address itself (for
// announcements whose hardware address cannot be confirmed). Case does not matter.
TEST(AnsweredDevicesTest, HoldsADeviceByItsHardwareAddress)
{
    using namespace std::chrono_literals;
    quorvane::AnsweredDevices answered;
    const QHostAddress shared(QStringLiteral("192.168.1.200"));
    answered.remember(shared, 10s, 2s, QStringLiteral("02:51:C0:A8:01:01"));
    ASSERT_TRUE(answered.heldSinceHardware(QStringLiteral("02:51:c0:a8:01:01")).has_value());
    EXPECT_GE(*answered.heldSinceHardware(QStringLiteral("02:51:c0:a8:01:01")), 2s);
    EXPECT_FALSE(answered.heldSinceHardware(QStringLiteral("02:51:c0:a8:01:02")).has_value());
    EXPECT_FALSE(answered.heldSinceHardware(QString()).has_value());
    EXPECT_TRUE(answered.heldSince(shared).has_value());

    answered.remember(shared, 10s, 11s, QStringLiteral("02:51:c0:a8:01:01")); // long ago
    EXPECT_FALSE(answered.heldSinceHardware(QStringLiteral("02:51:c0:a8:01:01")).has_value());
    EXPECT_FALSE(answered.heldSince(shared).has_value());
    // Held off or not, it was answered.
    EXPECT_TRUE(answered.wasAnswered(QStringLiteral("02:51:C0:A8:01:01")));
    EXPECT_FALSE(answered.wasAnswered(QStringLiteral("02:51:c0:a8:01:02")));
    EXPECT_FALSE(answered.wasAnswered(QString()));
}

} // namespace
