// A flood of junk datagrams at a waiting DeliveryWorker, sent as fast as one or two threads of
// their own can, while a 10 ms timer ticks on the worker's event loop (the window's loop, in the
// program): how late the timer gets. Each iteration floods for 500 ms; its manual time is the
// worst lateness in it, and the counters give the worst and mean lateness over the whole run.

#include "delivery/delivery_worker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace quorvane;

namespace {

constexpr int kTickMs = 10;
constexpr auto kFloodTime = std::chrono::milliseconds(500);

// Sends junk (first byte 0x01) from 127.0.0.3 to the port for the flood time; returns how many.
long sendFlood(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F000003);
    bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    const char junk[8] = {0x01};
    long sent = 0;
    const auto end = std::chrono::steady_clock::now() + kFloodTime;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 64; ++i, ++sent)
            sendto(fd, junk, sizeof junk, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    close(fd);
    return sent;
}

void BM_TimerLatenessUnderFlood(benchmark::State& state)
{
    DeliveryWorker worker(quorvane::encodeConfigPacket(quorvane::ConfigRecord{}), 0);
    worker.start();
    const quint16 port = worker.localPort();

    QElapsedTimer clock;
    qint64 lastTickNs = 0;
    qint64 worstNs = 0;
    qint64 iterationWorstNs = 0;
    qint64 latenessSumNs = 0;
    long ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 lateness = std::max<qint64>(0, now - lastTickNs - kTickMs * 1000000LL);
        lastTickNs = now;
        iterationWorstNs = std::max(iterationWorstNs, lateness);
        latenessSumNs += lateness;
        ++ticks;
    });

    long sent = 0;
    for (auto _ : state) {
        std::atomic<int> running{static_cast<int>(state.range(0))};
        std::atomic<long> sentNow{0};
        std::vector<std::thread> floods;
        for (int i = 0; i < state.range(0); ++i)
            floods.emplace_back([&] {
                sentNow += sendFlood(port);
                --running;
            });
        iterationWorstNs = 0;
        clock.start();
        lastTickNs = 0;
        tick.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (running == 0)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        tick.stop();
        for (std::thread& flood : floods)
            flood.join();
        sent += sentNow;
        worstNs = std::max(worstNs, iterationWorstNs);
        state.SetIterationTime(iterationWorstNs / 1e9);
    }
    state.counters["worst_ms"] = worstNs / 1e6;
    state.counters["mean_late_ms"] = ticks ? latenessSumNs / 1e6 / ticks : 0;
    const double floodSeconds =
        std::chrono::duration<double>(kFloodTime).count() * static_cast<double>(state.iterations());
    state.counters["sent_per_s"] = static_cast<double>(sent) / floodSeconds;
    // What the kernel did not drop from the full receive buffer, the worker read.
    state.counters["read_per_s"] = worker.ignoredCount() / floodSeconds;
    if (!worker.isWaiting())
        state.SkipWithError("the worker stopped waiting");
}

BENCHMARK(BM_TimerLatenessUnderFlood)
    ->UseManualTime()
    ->ArgName("flooders")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

} // namespace
