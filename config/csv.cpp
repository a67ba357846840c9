#include "config/csv.h"

#include "config/utf8.h"

namespace quorvane {

CsvReader::CsvReader(std::string_view text, char separator, int firstRow)
    : m_text(text), m_separator(separator), m_row(firstRow)
{
    removeByteOrderMark(m_text);
}

bool CsvReader::fail(CsvProblem problem, std::string text)
{
    m_problem = problem;
    m_problemRow = m_row;
    m_problemText = std::move(text);
    return false;
}

bool CsvReader::next(CsvRecord& record)
{
    if (m_at >= m_text.size() || m_problem != CsvProblem::None)
        return false;
    record.row = m_row;
    record.cells.clear();
    for (;;) {
        std::string cell;
        if (!readCell(cell))
            return false;
        record.cells.push_back(std::move(cell));
        if (m_at >= m_text.size())
            return true;
        if (m_text[m_at] == m_separator) {
            ++m_at;
            if (m_at >= m_text.size()) { // a separator ends the text: one more empty cell
                record.cells.emplace_back();
                return true;
            }
            continue;
        }
        // At a line end: readCell stops nowhere else.
        m_at += m_text[m_at] == '\r' ? 2 : 1;
        ++m_row;
        return true;
    }
}

bool CsvReader::atLineEnd(std::size_t at) const
{
    return m_text[at] == '\n' ||
           (m_text[at] == '\r' && at + 1 < m_text.size() && m_text[at + 1] == '\n');
}

bool CsvReader::readCell(std::string& cell)
{
    if (m_at < m_text.size() && m_text[m_at] == '"')
        return readQuotedCell(cell);
    const std::size_t start = m_at;
    while (m_at < m_text.size() && m_text[m_at] != m_separator && !atLineEnd(m_at))
        ++m_at;
    cell.assign(m_text.substr(start, m_at - start));
    return true;
}

bool CsvReader::readQuotedCell(std::string& cell)
{
    ++m_at;
    for (;;) {
        const std::size_t quote = m_text.find('"', m_at);
        if (quote == std::string_view::npos)
            return fail(CsvProblem::UnclosedQuote);
        cell += m_text.substr(m_at, quote - m_at);
        m_at = quote + 1;
        if (m_at < m_text.size() && m_text[m_at] == '"') { // "" stands for one quote
            cell += '"';
            ++m_at;
            continue;
        }
        break;
    }
    if (m_at < m_text.size() && m_text[m_at] != m_separator && !atLineEnd(m_at)) {
        std::size_t end = m_at;
        while (end < m_text.size() && m_text[end] != m_separator && !atLineEnd(end))
            ++end;
        return fail(CsvProblem::TextAfterQuote, std::string(m_text.substr(m_at, end - m_at)));
    }
    return true;
}

std::string csvField(std::string_view cell, CsvGuard guard)
{
    std::string text;
    if (guard == CsvGuard::Formulas && !cell.empty() &&
        std::string_view("=+-@").find(cell.front()) != std::string_view::npos)
        text = '\'';
    text += cell;
    if (text.find_first_of(",;\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string csvLine(const std::vector<std::string>& cells, CsvGuard guard)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        line += csvField(cells[i], guard);
    }
    return line + "\r\n";
}

} // namespace quorvane
