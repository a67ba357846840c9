// The open Session Log window holding 3,000 devices: the time to take one more row and draw it.

#include "provisioning/provisioning_session.h"
#include "ui/session_log_model.h"
#include "ui/session_log_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace quorvane;

namespace {

ConfiguredDevice configuredDevice(int n)
{
    ConfiguredDevice device;
    device.at = QDateTime::currentDateTime();
    device.device = QHostAddress((127u << 24) | (1u << 16) | static_cast<quint32>(n));
    device.interfaceName = QStringLiteral("eth0");
    device.record.addressMode = quorvane::AddressMode::Static;
    device.record.address = {192, 168, static_cast<std::uint8_t>(n >> 8),
                             static_cast<std::uint8_t>(n)};
    device.record.prefixLength = 16;
    device.record.gateway = {192, 168, 0, 1};
    device.record.phoneCount = 3;
    return device;
}

void BM_SessionLogWindowAddsARow(benchmark::State& state)
{
    ProvisioningSession session(RunOptions{});
    SessionLogModel log(&session);
    for (int n = 0; n < 3000; ++n)
        session.addRecord(configuredDevice(n));
    SessionLogWindow window(&log);
    window.show();
    // Lays out and paints the first 3,000 rows here, so that the first timed iteration does not
    // pay for them.
    QApplication::processEvents();
    int n = 3000;
    for (auto _ : state) {
        session.addRecord(configuredDevice(n++));
        QApplication::processEvents(); // laid out and drawn
    }
    state.counters["rows"] = n;
}
// Added rows stay, so the fixed count also fixes the table's growth, from 3,000 to 4,000 rows.
BENCHMARK(BM_SessionLogWindowAddsARow)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
