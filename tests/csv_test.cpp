#include "config/csv.h"
#include "config/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvane;

namespace {

using Cells = std::vector<std::string>;

struct Read {
    std::vector<int> rows;
    std::vector<Cells> records;
    CsvProblem problem = CsvProblem::None;
    int problemRow = 0;
    std::string problemText;
};

Read readAll(std::string_view text, char separator = ',')
{
    CsvReader reader(text, separator);
    Read read;
    CsvRecord record;
    while (reader.next(record)) {
        read.rows.push_back(record.row);
        read.records.push_back(record.cells);
    }
    read.problem = reader.problem();
    read.problemRow = reader.problemRow();
    read.problemText = reader.problemText();
    return read;
}

} // namespace

// The forms spreadsheets write, and the rows they show them on: a line break inside quotes starts
// no row, an empty line is one.
TEST(CsvTest, ReadsRecordsAndTheirRows)
{
    const struct {
        const char* name;
        std::string_view text;
        char separator;
        std::vector<Cells> records;
        std::vector<int> rows;
    } cases[] = {
        {"plain, LF", "a,b\nc,d\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CR LF, no end", "a,b\r\nc", ',', {{"a", "b"}, {"c"}}, {1, 2}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a\r\n",
         ',',
         {{"a"}},
         {1}},
        {"quotes", "\"a,b\",\"say \"\"hi\"\"\",\"\"\n", ',', {{"a,b", "say \"hi\"", ""}}, {1}},
        {"line breaks in a cell", "\"a\nb\r\nc\",d\ne\n", ',', {{"a\nb\r\nc", "d"}, {"e"}}, {1, 2}},
        {"empty lines", "a\n\n\r\nb\n", ',', {{"a"}, {""}, {""}, {"b"}}, {1, 2, 3, 4}},
        {"separator at the end", "a,", ',', {{"a", ""}}, {1}},
        {"lone CR stays in a cell", "a\rb\n", ',', {{"a\rb"}}, {1}},
        {"semicolons", "a;b,c\n", ';', {{"a", "b,c"}}, {1}},
        {"empty text", "", ',', {}, {}},
    };
    for (const auto& c : cases) {
        const Read read = readAll(c.text, c.separator);
        EXPECT_EQ(read.records, c.records) << c.name;
        EXPECT_EQ(read.rows, c.rows) << c.name;
        EXPECT_EQ(read.problem, CsvProblem::None) << c.name;
    }
}

TEST(CsvTest, StopsAtACellThatCannotBeRead)
{
    const Read unclosed = readAll("a\n\"b\nc\n\nd");
    EXPECT_EQ(unclosed.records, (std::vector<Cells>{{"a"}}));
    EXPECT_EQ(unclosed.problem, CsvProblem::UnclosedQuote);
    EXPECT_EQ(unclosed.problemRow, 2);

    const Read after = readAll("a\n\"x\ny\"z,1\n");
    EXPECT_EQ(after.problem, CsvProblem::TextAfterQuote);
    EXPECT_EQ(after.problemRow, 2);
    EXPECT_EQ(after.problemText, "z");
}

// What the writer quotes, and what it guards for a spreadsheet (the log) and leaves as it is for
// input read back (a work sheet); either line reads back as the cells, guarded or as they are.
TEST(CsvTest, WritesCellsGuardedForSpreadsheetsOrAsTheyAre)
{
    const struct {
        std::string cell;
        std::string guarded; // CsvGuard::Formulas
        std::string asIs;    // CsvGuard::None
    } cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"a;b", "\"a;b\"", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\"", "\"two\nlines\""},
        {"cr\r", "\"cr\r\"", "\"cr\r\""},
        {"=1+1", "'=1+1", "=1+1"},
        {"+886912345678", "'+886912345678", "+886912345678"},
        {"+08:00", "'+08:00", "+08:00"},
        {"-3", "'-3", "-3"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"=a,b", "\"'=a,b\"", "\"=a,b\""},
        {"\xE6\xA1\x83\xE5\x9C\x92", "\xE6\xA1\x83\xE5\x9C\x92", "\xE6\xA1\x83\xE5\x9C\x92"},
    };
    Cells cells;
    for (const auto& c : cases) {
        EXPECT_EQ(csvField(c.cell, CsvGuard::Formulas), c.guarded) << c.cell;
        EXPECT_EQ(csvField(c.cell, CsvGuard::None), c.asIs) << c.cell;
        cells.push_back(c.cell);
    }
    for (const CsvGuard guard : {CsvGuard::Formulas, CsvGuard::None}) {
        const std::string line = csvLine(cells, guard);
        ASSERT_EQ(line.substr(line.size() - 2), "\r\n");
        const Read back = readAll(line);
        ASSERT_EQ(back.records.size(), 1u);
        ASSERT_EQ(back.records[0].size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool guarded = guard == CsvGuard::Formulas && cases[i].guarded != cases[i].asIs;
            EXPECT_EQ(back.records[0][i], (guarded ? "'" : "") + cells[i]);
        }
    }
}

TEST(CsvTest, ByteOrderMarkAndUtf16)
{
    std::string_view text = "\xEF\xBB\xBF\xEF\xBB\xBFx";
    EXPECT_TRUE(removeByteOrderMark(text));
    EXPECT_EQ(text, "\xEF\xBB\xBFx"); // one mark only
    std::string_view plain = "x";
    EXPECT_FALSE(removeByteOrderMark(plain));
    EXPECT_EQ(plain, "x");
    EXPECT_TRUE(looksLikeUtf16("\xFF\xFE"));
    EXPECT_TRUE(looksLikeUtf16(std::string_view("a\0b\0", 4)));
    EXPECT_FALSE(looksLikeUtf16("label,phone1\r\n"));
}
