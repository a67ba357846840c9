// quorvane-cli send --log opening a 50 MiB session log: the whole file is checked to be UTF-8 and
// every row read into what the job gave, a piece at a time, before anything is sent. The goal is
// well under a second, so that continuing a long job's log costs no noticeable wait.

#include "config/logged_answers.h"
#include "provisioning/log_file.h"
#include "provisioning/provisioning_session.h"
#include "provisioning/session_log.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorvane;

namespace {

constexpr qint64 kLogBytes = 50 << 20;

// Rows as a long job writes them: static addresses, Chinese labels, a hardware address, a sheet.
QByteArray logText()
{
    QByteArray log = SessionLog::newFileStart();
    for (int i = 0; log.size() < kLogBytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray address = "10." + QByteArray::number(i / 65536 % 256) + "." +
                                   QByteArray::number(i / 256 % 256) + "." +
                                   QByteArray::number(i % 256);
        // 南港店 N
        log += "2027-01-04T10:41:07+08:00,192.168.1.200,eth0,static," + address +
               ",8,10.255.255.254,2,10.0.0.1/8,\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97 " + n +
               ",02:51:0a:7e:00:2d," + QByteArray::number(i % 10000 + 2) + ",,shops.csv\r\n";
    }
    return log;
}

QString writeLog(QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(logText()) < 0)
        return {};
    return path;
}

// The check alone: the whole file read and found UTF-8.
void BM_CheckFiftyMiBLog(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeLog(dir);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    for (auto _ : state) {
        LogFile log(path);
        if (!log.open(SessionLog::newFileStart()))
            state.SkipWithError("the log was refused");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_CheckFiftyMiBLog)->Unit(benchmark::kMillisecond);

// The check, and every row of a log of today's version read into the session's record of what
// the job gave, as quorvane-cli reads it.
void BM_CheckAndReadFiftyMiBLog(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeLog(dir);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    for (auto _ : state) {
        ProvisioningSession session(RunOptions{});
        LogFile log(path);
        const bool opened =
            log.open(SessionLog::newFileStart(), {}, [&session](std::string_view lines) {
                for (const LoggedAnswer& row : readLoggedAnswers(lines))
                    session.addGiven(row.givenAddress, QString::fromStdString(row.label),
                                     QString::fromStdString(row.sheet));
            });
        if (!opened)
            state.SkipWithError("the log was refused");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_CheckAndReadFiftyMiBLog)->Unit(benchmark::kMillisecond);

} // namespace
