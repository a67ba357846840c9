#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One record of a CSV text: its cells, and its row as a spreadsheet numbers it (the first record
// is row 1, an empty line is a row of its own, a line break inside quotes starts no row).
struct CsvRecord {
    int row = 0;
    std::vector<std::string> cells;
};

enum class CsvProblem {
    None,
    UnclosedQuote,  // a quoted cell never ends; problemRow(): the row it begins in
    TextAfterQuote, // "abc"x: problemText() holds x
};

// Reads CSV as spreadsheets write it: cells separated by separator, quoted cells with "" for a
// quote and line breaks inside, lines ending in LF or CR LF, a byte order mark at the start passed
// over. A separator at the very end of the text ends one more, empty, cell. Stops at the first
// record that cannot be read.
class CsvReader {
public:
    // Rows are numbered from firstRow on.
    explicit CsvReader(std::string_view text, char separator = ',', int firstRow = 1);

    // The next record; false at the end of the text or at a problem.
    bool next(CsvRecord& record);

    // The row the next record begins on; after a problem, the row of the record it stopped in.
    int row() const { return m_row; }
    // Where the next record begins in the text (after a byte order mark it passed over).
    std::size_t offset() const { return m_at; }
    CsvProblem problem() const { return m_problem; }
    int problemRow() const { return m_problemRow; }
    const std::string& problemText() const { return m_problemText; }

private:
    bool atLineEnd(std::size_t at) const;
    bool readCell(std::string& cell);
    bool readQuotedCell(std::string& cell);
    bool fail(CsvProblem problem, std::string text = {});

    std::string_view m_text;
    char m_separator;
    std::size_t m_at = 0;
    int m_row;
    CsvProblem m_problem = CsvProblem::None;
    int m_problemRow = 0;
    std::string m_problemText;
};

// Whether the writer guards cells against formulas. A spreadsheet program runs a cell that starts
// with = + - or @ as a formula: opened there, a file of this program's would show a computed
// value in place of a phone number, or run what an interface name or a label holds. A ' written
// before such a cell makes the spreadsheet show it as text.
enum class CsvGuard {
    // For what a person opens in a spreadsheet to read (the session log).
    Formulas,
    // For a file this program reads back as input (a work sheet, where a time zone is +08:00 and
    // '+08:00 is refused): every cell is written as it is.
    None,
};

// A cell as a CSV record holds it: in quotes when it holds a comma, a semicolon (the separator of
// spreadsheets in many countries), a quote or a line break, with quotes inside doubled; guarded
// as guard says.
std::string csvField(std::string_view cell, CsvGuard guard);

// The cells as one CSV record, comma-separated, ending in CR LF.
std::string csvLine(const std::vector<std::string>& cells, CsvGuard guard);

} // namespace quorvane
