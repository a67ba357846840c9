// quorvane-cli send with and without --log, 5,000 devices one after another with no hold-off: the
// time per device must not grow with the log (last 500 devices against the first 500), and the
// log must not cost much (the whole run against the same run without it). Each device is a
// socket of its own loopback address that announces until answered.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDevices = 5000;
constexpr int kEdge = 500; // devices at each end compared, by their medians

const char kProfile[] = R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 60,
  "phones": ["0912345678"],
  "network": { "mode": "dhcp" }
}
)";

using Clock = std::chrono::steady_clock;

sockaddr_in socketAddress(in_addr_t host, quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(port);
    return address;
}

// A device at 127.1.x.y announces until answered; returns false when no answer comes in 5 s. It
// announces again only after 500 ms: with no hold-off, an announcement repeated while the row goes
// to disk would be answered again and count as another device.
bool announce(int device, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in self = socketAddress((127u << 24) | (1u << 16) | (1u + device), 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self);
    const timeval every{0, 500000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &every, sizeof every);
    const sockaddr_in cli = socketAddress(INADDR_LOOPBACK, port);
    char reply[128];
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        ::sendto(fd, "\x02SIM", 4, 0, reinterpret_cast<const sockaddr*>(&cli), sizeof cli);
        answered = ::recv(fd, reply, sizeof reply, 0) > 0;
    }
    ::close(fd);
    return answered;
}

// The port quorvane-cli --port 0 was given, from its first progress line in progressFile; 0 when
// none comes within 10 s.
quint16 waitingPort(const QString& progressFile, const QProcess& cli)
{
    static const QRegularExpression waiting(QStringLiteral("^waiting on UDP port (\\d+) "));
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(10000) && cli.state() == QProcess::Running) {
        QFile progress(progressFile);
        if (progress.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch line =
                waiting.match(QString::fromUtf8(progress.readLine()));
            if (line.hasMatch())
                return line.captured(1).toUShort();
        }
        QThread::msleep(10);
    }
    return 0;
}

struct Run {
    std::vector<double> perDevice; // seconds
    double total = 0;
    bool ok = false;
};

Run runCli(const QString& profile, const QString& log)
{
    QStringList arguments{
        "send",       profile, "--port",         "0", "--count",   QString::number(kDevices),
        "--hold-off", "0",     "--min-interval", "0", "--timeout", "0"};
    if (!log.isEmpty())
        arguments << "--log" << log;
    // Progress goes to a file, not a pipe that nobody reads while the devices announce.
    QTemporaryDir scratch;
    const QString progress = scratch.filePath("progress.txt");
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(progress);
    cli.start(QStringLiteral(QUORVANE_CLI), arguments);
    Run run;
    if (!cli.waitForStarted())
        return run;
    const quint16 port = waitingPort(progress, cli);
    // The first device is not timed.
    if (port == 0 || !announce(kDevices, port))
        return run;
    const Clock::time_point start = Clock::now();
    for (int device = 1; device < kDevices; ++device) {
        const Clock::time_point before = Clock::now();
        if (!announce(device, port)) {
            std::fprintf(stderr, "device %d got no answer\n", device);
            return run;
        }
        run.perDevice.push_back(std::chrono::duration<double>(Clock::now() - before).count());
    }
    run.total = std::chrono::duration<double>(Clock::now() - start).count();
    run.ok = cli.waitForFinished(10000) && cli.exitCode() == 0;
    if (!run.ok)
        std::fprintf(stderr, "the run did not end with status 0\n");
    return run;
}

// The median: a device that waited on another process's time slice does not move it.
double median(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to)
{
    std::vector<double> times(from, to);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void BM_CliFiveThousandDevices(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("profile.json");
    QFile file(profile);
    file.open(QIODevice::WriteOnly);
    file.write(kProfile);
    file.close();
    for (auto _ : state) {
        const Run plain = runCli(profile, {});
        const Run logged = runCli(profile, dir.filePath("log.csv"));
        if (!plain.ok || !logged.ok) {
            state.SkipWithError("a run did not configure every device");
            return;
        }
        const auto& times = logged.perDevice;
        const double first = median(times.begin(), times.begin() + kEdge);
        const double last = median(times.end() - kEdge, times.end());
        state.SetIterationTime(logged.total);
        state.counters["first_500_median_us"] = first * 1e6;
        state.counters["last_500_median_us"] = last * 1e6;
        state.counters["last_to_first"] = last / first;
        state.counters["without_log_last_to_first"] =
            median(plain.perDevice.end() - kEdge, plain.perDevice.end()) /
            median(plain.perDevice.begin(), plain.perDevice.begin() + kEdge);
        state.counters["without_log_s"] = plain.total;
        state.counters["with_log_s"] = logged.total;
        state.counters["log_to_plain"] = logged.total / plain.total;
    }
}
BENCHMARK(BM_CliFiveThousandDevices)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
