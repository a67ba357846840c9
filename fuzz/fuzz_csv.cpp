// Arbitrary text through the CSV reader, and arbitrary cells through the writer: the reader never
// crashes and numbers rows upwards from 1, at most one a line; what the writer writes reads back as
// one record of the same cells, a formula guard before those that need it when it guards.
#include "config/csv.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const char separator = size > 0 && (data[0] & 1) ? ';' : ',';
    CsvReader reader(text, separator);
    CsvRecord record;
    int lastRow = 0;
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    while (reader.next(record)) {
        if (record.row != lastRow + 1 || record.cells.empty() || record.row > lines + 1)
            std::abort();
        lastRow = record.row;
    }
    if (reader.problem() != CsvProblem::None && reader.problemRow() != lastRow + 1)
        std::abort();

    // The same bytes as cells, split at each 0x01, written and read back, guarded or not.
    const CsvGuard guard = size > 0 && (data[0] & 2) ? CsvGuard::None : CsvGuard::Formulas;
    std::vector<std::string> cells(1);
    for (char c : text) {
        if (c == '\x01')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    const std::string line = csvLine(cells, guard);
    CsvReader back(line);
    if (!back.next(record) || record.row != 1 || record.cells.size() != cells.size())
        std::abort();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool guarded =
            guard == CsvGuard::Formulas && !cells[i].empty() &&
            std::string_view("=+-@").find(cells[i].front()) != std::string_view::npos;
        // The reader passes over a byte order mark at the start of the text, as a file's.
        const bool mark = i == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0;
        if (!mark && record.cells[i] != (guarded ? "'" : "") + cells[i])
            std::abort();
    }
    if (back.next(record) || back.problem() != CsvProblem::None)
        std::abort();
    return 0;
}
