// A work sheet of 1,000 devices, every column filled, read from disk and checked: the goal is well
// under 100 ms, so that opening a sheet feels instant.

#include "provisioning/work_sheet_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;

QByteArray sheetBytes()
{
    QByteArray sheet = "\xEF\xBB\xBFlabel,phone1,phone2,phone3,phone4,phone5,mode,address,prefix,"
                       "gateway,timeZone,screenOffSeconds\r\n";
    for (int i = 0; i < kRows; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(4, '0');
        // 南港店 1234: a Chinese label, as most sheets in Taiwan have.
        sheet += "\"\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97 " + n + "\",091200" + n + ",092200" + n +
                 ",093200" + n + ",094200" + n + ",095200" + n + ",static,10.0." +
                 QByteArray::number(i / 200) + "." + QByteArray::number(i % 200 + 2) +
                 ",16,10.0.255.1,+08:00,60\r\n";
    }
    return sheet;
}

void BM_ReadWorkSheetFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sheetBytes()) < 0) {
        state.SkipWithError("cannot write the sheet");
        return;
    }
    file.close();
    quorvane::Profile base;
    base.phones = {"0911111111"};
    for (auto _ : state) {
        const quorvane::WorkSheetFile sheet = quorvane::readWorkSheetFile(path, base);
        if (!sheet.accepted() || sheet.sheet.rows.size() != kRows) {
            state.SkipWithError("the sheet was refused");
            return;
        }
        benchmark::DoNotOptimize(sheet.sheet.rows.data());
    }
    state.counters["rows"] = kRows;
    state.counters["bytes"] = static_cast<double>(sheetBytes().size());
}
BENCHMARK(BM_ReadWorkSheetFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
