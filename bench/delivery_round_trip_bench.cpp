// Round trip from a device's announcement to the configuration packet it receives, through
// DeliveryWorker and through a minimal blocking responder, in the same run so they compare.
// The device side is the same plain blocking socket for both; only the round trip is timed
// (DeliveryWorker's start(), which binds its socket, happens before the announcement).

#include "delivery/delivery_worker.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace quorvane;

namespace {

const quorvane::ConfigPacket kPacket = quorvane::encodeConfigPacket(quorvane::ConfigRecord{});

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A blocking UDP socket on 127.0.0.1 and a port the system chooses; receives give up after 2 s.
class RawSocket {
public:
    RawSocket() : m_fd(socket(AF_INET, SOCK_DGRAM, 0))
    {
        const sockaddr_in address = loopback(0);
        bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const timeval timeout{2, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RawSocket() { close(m_fd); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    int fd() const { return m_fd; }
    quint16 port() const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    void sendTo(quint16 port, const void* data, size_t size) const
    {
        const sockaddr_in address = loopback(port);
        sendto(m_fd, data, size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

private:
    int m_fd;
};

// Announces to the port and waits for the packet; the round trip in seconds, or -1 when lost.
double roundTrip(const RawSocket& device, quint16 port)
{
    std::uint8_t reply[512];
    const auto begin = std::chrono::steady_clock::now();
    device.sendTo(port, "\x02", 1);
    const ssize_t size = recv(device.fd(), reply, sizeof reply, 0);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    return size == static_cast<ssize_t>(kPacket.size()) ? elapsed.count() : -1;
}

// DeliveryWorker on a thread of its own with its event loop, one run per announcement.
void BM_DeliveryWorkerRoundTrip(benchmark::State& state)
{
    QThread thread;
    auto* worker = new DeliveryWorker(kPacket, 0);
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
    RawSocket device;
    for (auto _ : state) {
        quint16 port = 0;
        QMetaObject::invokeMethod(
            worker,
            [worker, &port] {
                worker->start();
                port = worker->localPort();
            },
            Qt::BlockingQueuedConnection);
        const double seconds = roundTrip(device, port);
        if (seconds < 0) {
            state.SkipWithError("no reply");
            break;
        }
        state.SetIterationTime(seconds);
    }
    thread.quit();
    thread.wait();
}

// The least a responder can do: blocking recvfrom, and sendto the announcer.
void BM_RawResponderRoundTrip(benchmark::State& state)
{
    RawSocket responder;
    std::atomic<bool> done{false};
    std::thread thread([&responder, &done] {
        std::uint8_t buffer[512];
        while (!done) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t size = recvfrom(responder.fd(), buffer, sizeof buffer, 0,
                                          reinterpret_cast<sockaddr*>(&from), &length);
            if (size >= 1 && buffer[0] == 0x02)
                sendto(responder.fd(), kPacket.data(), kPacket.size(), 0,
                       reinterpret_cast<const sockaddr*>(&from), length);
        }
    });
    RawSocket device;
    for (auto _ : state) {
        const double seconds = roundTrip(device, responder.port());
        if (seconds < 0) {
            state.SkipWithError("no reply");
            break;
        }
        state.SetIterationTime(seconds);
    }
    done = true;
    device.sendTo(responder.port(), "", 0); // wakes the responder
    thread.join();
}

BENCHMARK(BM_DeliveryWorkerRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawResponderRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
