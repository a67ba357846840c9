/*
 * Parses a CSV work sheet into one device profile for each row, each starting as a copy of a base
 * profile. ParseWorkSheet checks size and encoding, settles the separator, reads the header and
 * then hands each record to the Read functions through a RowReader. Problems go into one shared
 * Errors collector, and a single one refuses the whole sheet, so the caller gets either all rows
 * or none. Addresses left for the program to choose are given out last, once every address written
 * in the sheet is known.
 */
#include "config/work_sheet.h"

#include "config/ascii.h"
#include "config/ipv4.h"
#include "config/next_device_address.h"
#include "config/phone_number.h"
#include "config/time_zones.h"
#include "config/utf8.h"
#include "config/value_forms.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace quorvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kColumnCount = 12;

// ReadHeader looks names up in this list, so a column missing from it would be reported as
// unknown. Its order does not matter.
constexpr std::array<WorkSheetColumn, kColumnCount> kColumns = {
    WorkSheetColumn::Label,   WorkSheetColumn::Phone1,   WorkSheetColumn::Phone2,
    WorkSheetColumn::Phone3,  WorkSheetColumn::Phone4,   WorkSheetColumn::Phone5,
    WorkSheetColumn::Mode,    WorkSheetColumn::Address,  WorkSheetColumn::Prefix,
    WorkSheetColumn::Gateway, WorkSheetColumn::TimeZone, WorkSheetColumn::ScreenOffSeconds,
};

// The result is used as a subscript into arrays of kColumnCount entries, so the enumerators must
// be numbered from 0 without gaps. ReadPhones also needs the phone columns to follow one another.
std::size_t Index(WorkSheetColumn column)
{
    return static_cast<std::size_t>(column);
}

// Changes only A to Z, so bytes of longer UTF-8 sequences pass through unchanged.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

// The result is a view into the argument, which must outlive it.
std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct Record {
    // The line on which the record starts; a quoted cell may carry the record over several more.
    int line = 0;
    std::vector<std::string> cells;
};

// Splits the text into records of cells as spreadsheets write CSV. Stops at the first cell that
// cannot be read, recording why.
class CsvReader {
public:
    CsvReader(std::string_view text, char separator, int firstLine)
        : m_text(text), m_separator(separator), m_line(firstLine)
    {}

    // False at the end of the text or after an error.
    bool next(Record& record)
    {
        // A final line end leaves m_at at the end of the text, so it produces no extra empty
        // record.
        if (m_at >= m_text.size() || m_error)
            return false;
        record.line = m_line;
        // The caller reuses one Record, so the cells of the previous call must go. A blank line
        // still gives one empty cell.
        record.cells.clear();
        for (;;) {
            std::string cell;
            // On failure the record holds only the cells before the bad one and must not be used.
            if (!readCell(cell))
                return false;
            record.cells.push_back(std::move(cell));
            if (m_at >= m_text.size())
                return true;
            const char c = m_text[m_at];
            if (c == m_separator) {
                ++m_at;
                if (m_at >= m_text.size()) { // a separator ends the text: one more empty cell
                    record.cells.emplace_back();
                    return true;
                }
                continue;
            }
            // At a line end: readCell stops nowhere else.
            m_at += c == '\r' ? 2 : 1;
            ++m_line;
            return true;
        }
    }

    const std::optional<WorkSheetError>& error() const { return m_error; }

private:
    // A lone '\r' is no line end and stays part of its cell. The position must lie inside the
    // text.
    bool atLineEnd(std::size_t at) const
    {
        return m_text[at] == '\n' ||
               (m_text[at] == '\r' && at + 1 < m_text.size() && m_text[at + 1] == '\n');
    }

    // A quote opens a quoted cell only as its first character; in a"b it is ordinary text.
    bool readCell(std::string& cell)
    {
        if (m_at < m_text.size() && m_text[m_at] == '"')
            return readQuotedCell(cell);
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != m_separator && !atLineEnd(m_at))
            ++m_at;
        cell.assign(m_text.substr(start, m_at - start));
        return true;
    }

    bool readQuotedCell(std::string& cell)
    {
        // m_line moves on over line breaks inside the quotes, so the opening line is kept for the
        // error about a missing closing quote.
        const int startLine = m_line;
        ++m_at;
        for (;;) {
            // Each round takes the text up to the next quote: "a""b" gives a, then one quote, then
            // b, and the quote after b ends the cell.
            const std::size_t quote = m_text.find('"', m_at);
            if (quote == std::string_view::npos) {
                m_error =
                    WorkSheetError{WorkSheetRule::UnclosedQuote, startLine, {}, {}, 0, {}, {}};
                return false;
            }
            const std::string_view piece = m_text.substr(m_at, quote - m_at);
            // Line breaks inside quotes are counted here and those between records in next();
            // together they keep reported lines in step with the file.
            m_line += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
            cell += piece;
            m_at = quote + 1;
            if (m_at < m_text.size() && m_text[m_at] == '"') { // "" stands for one quote
                cell += '"';
                ++m_at;
                continue;
            }
            break;
        }
        // Only a separator, a line end or the end of the text may follow the closing quote. For
        // "12"3 the error carries the stray 3, gathered up to the next separator or line end.
        if (m_at < m_text.size() && m_text[m_at] != m_separator && !atLineEnd(m_at)) {
            std::size_t end = m_at;
            while (end < m_text.size() && m_text[end] != m_separator && !atLineEnd(end))
                ++end;
            m_error = WorkSheetError{WorkSheetRule::TextAfterQuote,
                                     m_line,
                                     {},
                                     std::string(m_text.substr(m_at, end - m_at)),
                                     0,
                                     {},
                                     {}};
            return false;
        }
        return true;
    }

    // Only a view is held, so the bytes must outlive the reader; the cells are copies.
    std::string_view m_text;
    char m_separator;
    std::size_t m_at = 0;
    int m_line;
    std::optional<WorkSheetError> m_error;
};

// The separator of the header line: a semicolon when it has more of them than commas outside
// quotes (Excel writes semicolons where the comma is the decimal mark), else a comma.
char DetectSeparator(std::string_view text)
{
    int commas = 0;
    int semicolons = 0;
    // A doubled quote flips this twice and so changes nothing. A line break inside quotes does not
    // end the header line.
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\n')
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    // A tie goes to the comma, which also covers a header with a single column and no separator at
    // all.
    return semicolons > commas ? ';' : ',';
}

// The separator a first line "sep=;" names, as Excel reads it; the line is then passed over.
std::optional<char> NamedSeparator(std::string_view& text)
{
    if (text.size() < 5 || text.substr(0, 4) != "sep=" || text[4] == '"' || text[4] == '\r' ||
        text[4] == '\n')
        return std::nullopt;
    const std::string_view rest = text.substr(5);
    // The separator must be followed by a line end or by nothing; "sep=;x" is left in place as an
    // ordinary line.
    const std::size_t lineEnd = rest.substr(0, 1) == "\n" ? 1 : rest.substr(0, 2) == "\r\n" ? 2 : 0;
    if (lineEnd == 0 && !rest.empty())
        return std::nullopt;
    const char separator = text[4];
    // "sep=" and the separator are five bytes, so with "\r\n" seven are removed. The caller's view
    // changes only on this path.
    text.remove_prefix(5 + lineEnd);
    return separator;
}

// Counts from 1, and at must not exceed the size of the text.
int LineOf(std::string_view text, std::size_t at)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    // Counts code points, not bytes: a two-byte letter adds one. The minimum step of 1 keeps the
    // loop moving if a sequence has length 0.
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(1, Utf8SequenceLength(text, at));
    return count;
}

// Collects errors, keeping the first kMaxWorkSheetErrors.
class Errors {
public:
    void add(WorkSheetError error)
    {
        // Errors past the limit are only counted, so the result can still tell how many more there
        // were.
        if (m_kept.size() < kMaxWorkSheetErrors)
            m_kept.push_back(std::move(error));
        else
            ++m_more;
    }
    bool any() const { return !m_kept.empty(); }
    // Moves the kept errors out, so this must be the last use of the collector. The rows of the
    // result are empty.
    WorkSheetResult refusal() { return WorkSheetResult{{}, std::move(m_kept), m_more}; }

private:
    std::vector<WorkSheetError> m_kept;
    std::size_t m_more = 0;
};

// The header's columns in file order; nullopt for a column without a name.
using Header = std::vector<std::optional<WorkSheetColumn>>;

Header ReadHeader(const Record& record, Errors& errors)
{
    // The header gets one entry for every cell, named or not, because RowReader matches cells to
    // columns by position alone.
    Header header;
    std::array<bool, kColumnCount> seen{};
    for (const std::string& cell : record.cells) {
        const std::string_view name = TrimSpaces(cell);
        if (name.empty()) {
            header.emplace_back();
            continue;
        }
        const auto known = std::find_if(kColumns.begin(), kColumns.end(), [&](WorkSheetColumn c) {
            return SameIgnoringCase(name, WorkSheetColumnName(c));
        });
        if (known == kColumns.end()) {
            errors.add({WorkSheetRule::UnknownColumn, record.line, {}, cell, 0, {}, {}});
            // The placeholder keeps the columns after this one at their own positions, so the rest
            // of the header can still be checked.
            header.emplace_back();
            continue;
        }
        if (seen[Index(*known)])
            errors.add({WorkSheetRule::RepeatedColumn,
                        record.line,
                        WorkSheetColumnName(*known),
                        cell,
                        0,
                        {},
                        {}});
        seen[Index(*known)] = true;
        header.emplace_back(*known);
    }
    if (!seen[Index(WorkSheetColumn::Label)])
        errors.add({WorkSheetRule::NoLabelColumn, record.line, "label", {}, 0, {}, {}});
    return header;
}

// One row's cells by column, and what the checks found.
class RowReader {
public:
    // Keeps pointers into the record's cells, so the record must not be read into again while this
    // object is in use. Where a row is shorter than the header, the remaining columns stay nullptr
    // and count as empty.
    RowReader(const Record& record, const Header& header, Errors& errors)
        : m_line(record.line), m_errors(errors)
    {
        for (std::size_t i = 0; i < record.cells.size(); ++i) {
            const std::string& cell = record.cells[i];
            // Text under a nameless column or beyond the header is an error, while empty cells
            // there are ignored. The position is reported from 1, so index 12 is shown as "13".
            if (i < header.size() && header[i])
                m_cells[Index(*header[i])] = &cell;
            else if (!cell.empty())
                fail(WorkSheetRule::ExtraCells, std::string(), cell, std::to_string(i + 1));
        }
    }

    // The cell of a column, nullptr when it is empty or the sheet has no such column.
    const std::string* cell(WorkSheetColumn column) const
    {
        const std::string* text = m_cells[Index(column)];
        return text != nullptr && !text->empty() ? text : nullptr;
    }

    void fail(WorkSheetRule rule, WorkSheetColumn column, std::string cell = {},
              std::string detail = {})
    {
        fail(rule, WorkSheetColumnName(column), std::move(cell), std::move(detail));
    }
    void fail(WorkSheetRule rule, std::string column, std::string cell, std::string detail = {})
    {
        // Marks this row alone, whereas the collector is shared by all rows; ParseWorkSheet uses
        // the mark to leave a failed row out of the address comparison.
        m_failed = true;
        m_errors.add({rule, m_line, std::move(column), std::move(cell), 0, {}, std::move(detail)});
    }
    void add(WorkSheetError error)
    {
        m_failed = true;
        m_errors.add(std::move(error));
    }

    int line() const { return m_line; }
    bool failed() const { return m_failed; }

private:
    int m_line;
    Errors& m_errors;
    std::array<const std::string*, kColumnCount> m_cells{};
    bool m_failed = false;
};

void ReadLabel(RowReader& row, WorkSheetRow& out)
{
    const std::string* label = row.cell(WorkSheetColumn::Label);
    // A label of blanks alone is refused too, and out.label then stays empty, which keeps the row
    // out of the search for repeated labels.
    if (label == nullptr || TrimSpaces(*label).empty()) {
        row.fail(WorkSheetRule::LabelEmpty, WorkSheetColumn::Label, label ? *label : "");
        return;
    }
    const bool control = std::any_of(label->begin(), label->end(), [](char c) {
        // Without the cast, bytes above 0x7F could be negative where char is signed and would pass
        // for control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (control)
        row.fail(WorkSheetRule::LabelControlCharacter, WorkSheetColumn::Label, *label);
    else if (CharacterCount(*label) > kMaxLabelCharacters)
        row.fail(WorkSheetRule::LabelTooLong, WorkSheetColumn::Label, *label);
    // Stored untrimmed, and even after an error, so that a repeat of it can still be reported.
    out.label = *label;
}

void ReadPhones(RowReader& row, const Profile& base, WorkSheetRow& out)
{
    // An empty optional means that neither the sheet nor the base gives a number; an empty string
    // marks one that was given but refused.
    std::array<std::optional<std::string>, kPhoneSlots> slots;
    for (std::size_t slot = 0; slot < kPhoneSlots; ++slot) {
        const auto column = static_cast<WorkSheetColumn>(Index(WorkSheetColumn::Phone1) + slot);
        const std::string* cell = row.cell(column);
        if (cell == nullptr) {
            // An empty cell takes the number the base has in the same slot.
            if (slot < base.phones.size())
                slots[slot] = base.phones[slot];
            continue;
        }
        const PhoneCheck check = CheckPhoneNumber(*cell);
        if (check.problem == PhoneProblem::None)
            slots[slot] = *cell;
        else if (IsExponentNotation(*cell))
            row.fail(WorkSheetRule::PhoneExponent, column, *cell);
        else if (IsDroppedLeadingZero(*cell))
            row.fail(WorkSheetRule::PhoneLeadingZeroDropped, column, *cell);
        else if (check.problem == PhoneProblem::Character)
            row.fail(WorkSheetRule::PhoneCharacter, column, *cell, check.character);
        else
            row.fail(WorkSheetRule::PhoneLength, column, *cell);
        if (check.problem != PhoneProblem::None)
            slots[slot] = std::string(); // counted as given, so no gap is reported for it
    }
    // The phone count is the last slot given; every slot before it must hold a number.
    out.profile.phones.clear();
    std::size_t count = 0;
    // With a base of one number and only phone3 filled in, slots 0 and 2 are set, the count is 3
    // and the gap is reported for phone2.
    for (std::size_t slot = 0; slot < kPhoneSlots; ++slot) {
        if (slots[slot])
            count = slot + 1;
    }
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (!slots[slot]) {
            row.fail(WorkSheetRule::PhoneGap,
                     WorkSheetColumnName(
                         static_cast<WorkSheetColumn>(Index(WorkSheetColumn::Phone1) + slot)),
                     {});
            // The phone list is incomplete here, but the error just added refuses the sheet, so it
            // never reaches the caller.
            return;
        }
        out.profile.phones.push_back(*slots[slot]);
    }
}

void ReadTimeZone(RowReader& row, WorkSheetRow& out)
{
    const std::string* cell = row.cell(WorkSheetColumn::TimeZone);
    // An empty cell leaves the base's time zone in place.
    if (cell == nullptr)
        return;
    const std::optional<int> minutes = ParseTimeZoneProfileText(*cell);
    if (minutes)
        out.profile.timeZoneMinutes = *minutes;
    else
        row.fail(HasOffsetShape(*cell) ? WorkSheetRule::TimeZoneNotOffered
                                       : WorkSheetRule::TimeZoneShape,
                 WorkSheetColumn::TimeZone, *cell);
}

void ReadScreenOff(RowReader& row, WorkSheetRow& out)
{
    const std::string* cell = row.cell(WorkSheetColumn::ScreenOffSeconds);
    // The number is written straight into the profile. ReadWholeNumber leaves it alone on failure,
    // and an empty cell keeps the base's value.
    if (cell != nullptr && ReadWholeNumber(*cell, 0, kScreenOffMax, out.profile.screenOffSeconds) !=
                               WholeNumberProblem::None)
        row.fail(WorkSheetRule::ScreenOff, WorkSheetColumn::ScreenOffSeconds, *cell);
}

// An empty result means either an empty cell, with no error, or an unreadable one, with its error
// already added. ReadNetwork tests for the cell first and so meets only the second case.
std::optional<Ipv4Octets> ReadAddressCell(RowReader& row, WorkSheetColumn column,
                                          WorkSheetRule rule)
{
    const std::string* cell = row.cell(column);
    if (cell == nullptr)
        return std::nullopt;
    const std::optional<Ipv4Octets> address = ParseDottedQuad(*cell);
    if (!address)
        row.fail(rule, column, *cell);
    return address;
}

// The column a static-address problem is about, and its value as a cell would show it.
WorkSheetColumn ProblemColumn(StaticAddressProblem problem)
{
    switch (problem) {
    case StaticAddressProblem::GatewayNotUsable:
    case StaticAddressProblem::GatewayOutside:
    case StaticAddressProblem::GatewayIsNetwork:
    case StaticAddressProblem::GatewayIsBroadcast:
        return WorkSheetColumn::Gateway;
    // Every problem not named above is put down to the address. None would land here too, so
    // callers rule it out first.
    default:
        return WorkSheetColumn::Address;
    }
}

void CheckAddress(RowReader& row, const Profile& p)
{
    const StaticAddressProblem problem = CheckStaticAddress(p.address, p.prefix, p.gateway);
    if (problem == StaticAddressProblem::None)
        return;
    const WorkSheetColumn column = ProblemColumn(problem);
    // The value comes from the profile and not from the cell, because a gateway at fault may have
    // been taken from the base.
    const Ipv4Octets& value = column == WorkSheetColumn::Gateway ? p.gateway : p.address;
    row.add({WorkSheetRule::StaticAddress, row.line(), WorkSheetColumnName(column),
             DottedQuad(value), 0, problem, SubnetText(p.address, p.prefix)});
}

// The mode is settled first, since it decides whether the other three cells are needed or
// forbidden. Prefix and gateway follow, because the address can only be checked against them.
void ReadNetwork(RowReader& row, const Profile& base, WorkSheetRow& out)
{
    Profile& p = out.profile;
    if (const std::string* cell = row.cell(WorkSheetColumn::Mode)) {
        const std::optional<AddressMode> mode = ParseAddressModeName(*cell);
        if (!mode) {
            row.fail(WorkSheetRule::Mode, WorkSheetColumn::Mode, *cell);
            // With an unknown mode the remaining cells cannot be judged, so they are not reported.
            return;
        }
        p.mode = *mode;
    }
    if (p.mode == AddressMode::Dhcp) {
        // Each filled cell gets its own error. The fields are then cleared, so a DHCP row keeps
        // nothing from a static base.
        for (WorkSheetColumn column :
             {WorkSheetColumn::Address, WorkSheetColumn::Prefix, WorkSheetColumn::Gateway}) {
            if (const std::string* cell = row.cell(column))
                row.fail(WorkSheetRule::NotWithDhcp, column, *cell);
        }
        p.address = {};
        p.prefix = 0;
        p.gateway = {};
        return;
    }

    const bool baseStatic = base.mode == AddressMode::Static;
    if (!baseStatic) { // nothing to take from a DHCP base
        p.address = {};
        p.prefix = 0;
        p.gateway = {};
    }
    // Stays true while the prefix and gateway can be relied on. Otherwise the address check is
    // skipped, so one bad cell does not cause a second error about the address.
    bool usable = true;
    if (const std::string* cell = row.cell(WorkSheetColumn::Prefix)) {
        if (ReadWholeNumber(*cell, kPrefixMin, kPrefixMax, p.prefix) != WholeNumberProblem::None) {
            row.fail(WorkSheetRule::Prefix, WorkSheetColumn::Prefix, *cell);
            usable = false;
        }
    } else if (!baseStatic) {
        row.fail(WorkSheetRule::PrefixMissing, WorkSheetColumn::Prefix);
        usable = false;
    }
    // An empty gateway cell is no error here: the value from a static base stays, or the cleared
    // one after a DHCP base.
    if (row.cell(WorkSheetColumn::Gateway)) {
        const auto gateway = ReadAddressCell(row, WorkSheetColumn::Gateway, WorkSheetRule::Gateway);
        usable = usable && gateway.has_value();
        p.gateway = gateway.value_or(Ipv4Octets{});
    }
    if (row.cell(WorkSheetColumn::Address)) {
        const auto address = ReadAddressCell(row, WorkSheetColumn::Address, WorkSheetRule::Address);
        if (!address)
            return;
        p.address = *address;
        if (usable)
            CheckAddress(row, p);
    } else if (baseStatic) {
        // Only noted for now, because a row further down may name the address that would be chosen
        // here. A DHCP base offers no address to start from, so there the cell is required.
        out.nextFreeAddress = true;
    } else {
        row.fail(WorkSheetRule::AddressMissing, WorkSheetColumn::Address);
    }
}

// Gives each static row without an address the next free one, in the rows' order.
void GiveFreeAddresses(std::vector<WorkSheetRow>& rows, const Profile& base,
                       std::vector<Ipv4Octets> taken, Errors& errors)
{
    // The search starts at the base's own address, which the first such row receives if it is
    // free. The candidate carries over from row to row.
    std::optional<Ipv4Octets> candidate = base.address;
    for (WorkSheetRow& row : rows) {
        if (!row.nextFreeAddress)
            continue;
        Profile& p = row.profile;
        // The gateway is compared for each row, since a row may bring its own.
        const auto free = [&](const Ipv4Octets& a) {
            return a != p.gateway && std::find(taken.begin(), taken.end(), a) == taken.end();
        };
        // The address given to the previous row is in taken by now, so the candidate moves on from
        // it under this row's prefix and gateway.
        if (candidate && !free(*candidate))
            candidate = NextDeviceAddress(*candidate, p.prefix, p.gateway, taken);
        if (!candidate) {
            errors.add({WorkSheetRule::NoFreeAddress,
                        row.line,
                        "address",
                        {},
                        0,
                        {},
                        SubnetText(p.address, p.prefix)});
            // Stopping here gives one error instead of the same one for every row that follows.
            return;
        }
        p.address = *candidate;
        // ReadNetwork checks only addresses written in the sheet. A row without one may still have
        // its own prefix or gateway that does not suit the chosen address.
        const StaticAddressProblem problem = CheckStaticAddress(p.address, p.prefix, p.gateway);
        if (problem != StaticAddressProblem::None) {
            const WorkSheetColumn column = ProblemColumn(problem);
            errors.add({WorkSheetRule::StaticAddress, row.line, WorkSheetColumnName(column),
                        DottedQuad(column == WorkSheetColumn::Gateway ? p.gateway : p.address), 0,
                        problem, SubnetText(p.address, p.prefix)});
            return;
        }
        taken.push_back(p.address);
    }
}

} // namespace

// These names serve both as the header texts that ReadHeader accepts, in either case, and as the
// column in errors, so changing one changes which sheets can be read.
const char* WorkSheetColumnName(WorkSheetColumn column)
{
    switch (column) {
    case WorkSheetColumn::Label:
        return "label";
    case WorkSheetColumn::Phone1:
        return "phone1";
    case WorkSheetColumn::Phone2:
        return "phone2";
    case WorkSheetColumn::Phone3:
        return "phone3";
    case WorkSheetColumn::Phone4:
        return "phone4";
    case WorkSheetColumn::Phone5:
        return "phone5";
    case WorkSheetColumn::Mode:
        return "mode";
    case WorkSheetColumn::Address:
        return "address";
    case WorkSheetColumn::Prefix:
        return "prefix";
    case WorkSheetColumn::Gateway:
        return "gateway";
    case WorkSheetColumn::TimeZone:
        return "timeZone";
    case WorkSheetColumn::ScreenOffSeconds:
        return "screenOffSeconds";
    }
    return "";
}

bool WorkSheetError::operator==(const WorkSheetError& o) const
{
    return rule == o.rule && line == o.line && column == o.column && cell == o.cell &&
           otherLine == o.otherLine && addressProblem == o.addressProblem && detail == o.detail;
}

bool IsDroppedLeadingZero(std::string_view cell)
{
    // A spreadsheet that takes 0900000000 for a number stores 900000000: nine digits starting with
    // 9.
    return cell.size() == 9 && cell[0] == '9' &&
           std::all_of(cell.begin(), cell.end(), IsAsciiDigit);
}

bool IsExponentNotation(std::string_view cell)
{
    // d[.ddd]E+dd, as a spreadsheet shows a long number in a narrow General column.
    std::size_t at = 0;
    // Moves at past a run of digits and tells whether there was at least one. "9.12E+08" uses it
    // for 9, 12 and 08.
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < cell.size() && IsAsciiDigit(cell[at]))
            ++at;
        return at > start;
    };
    if (!digits())
        return false;
    if (at < cell.size() && (cell[at] == '.' || cell[at] == ',')) {
        ++at;
        if (!digits())
            return false;
    }
    // Testing at + 1 covers both characters read here.
    if (at + 1 >= cell.size() || AsciiLower(cell[at]) != 'e' || cell[at + 1] != '+')
        return false;
    at += 2;
    // The exponent must reach the end of the cell, so "9E+08x" is not taken.
    return digits() && at == cell.size();
}

WorkSheetResult ParseWorkSheet(std::string_view bytes, const Profile& base,
                               const std::vector<Ipv4Octets>& thisPc)
{
    Errors errors;
    const auto refuse = [&errors](WorkSheetRule rule, int line) {
        errors.add({rule, line, {}, {}, 0, {}, {}});
        return errors.refusal();
    };
    // Tested first, so that an oversized sheet is refused before its bytes are scanned.
    if (bytes.size() > kMaxWorkSheetBytes)
        return refuse(WorkSheetRule::TooLarge, 0);
    // Left in place, the mark would become part of the first column's name and would hide a "sep="
    // line.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    const std::size_t invalid = FirstInvalidUtf8(bytes);
    if (invalid != std::string_view::npos)
        return refuse(WorkSheetRule::NotUtf8, LineOf(bytes, invalid));

    const std::optional<char> named = NamedSeparator(bytes);
    // NamedSeparator has already removed its line from bytes, so counting then starts at 2. The
    // separator is otherwise detected from what is now the first line.
    CsvReader reader(bytes, named.value_or(DetectSeparator(bytes)), named ? 2 : 1);
    Record record;
    bool haveHeader = false;
    // Records whose cells are all blank are passed over until one can serve as the header.
    while (!haveHeader && reader.next(record))
        haveHeader = std::any_of(record.cells.begin(), record.cells.end(),
                                 [](const std::string& c) { return !TrimSpaces(c).empty(); });
    if (!haveHeader) {
        if (reader.error())
            errors.add(*reader.error());
        else
            errors.add({WorkSheetRule::NoHeader, 0, {}, {}, 0, {}, {}});
        return errors.refusal();
    }
    const Header header = ReadHeader(record, errors);
    // Rows are not read under a faulty header, because their cells could not be matched to columns
    // with certainty.
    if (errors.any())
        return errors.refusal();

    std::vector<WorkSheetRow> rows;
    std::map<std::string, int> labels;
    std::map<Ipv4Octets, int> addresses;
    while (reader.next(record)) {
        // Unlike the header search, this does not trim: a row holding only spaces is read and
        // fails for its empty label.
        if (std::all_of(record.cells.begin(), record.cells.end(),
                        [](const std::string& c) { return c.empty(); }))
            continue;
        // Skipped rows do not count. The limit is tested before a row is added, so exactly
        // kMaxWorkSheetRows are accepted.
        if (rows.size() == kMaxWorkSheetRows) {
            errors.add({WorkSheetRule::TooManyRows, record.line, {}, {}, 0, {}, {}});
            return errors.refusal();
        }
        RowReader row(record, header, errors);
        // The row starts with the base's settings, and the Read functions replace what its cells
        // give.
        WorkSheetRow out{record.line, {}, base, false};
        ReadLabel(row, out);
        ReadPhones(row, base, out);
        ReadTimeZone(row, out);
        ReadScreenOff(row, out);
        ReadNetwork(row, base, out);

        if (!out.label.empty()) {
            // The map keeps the line of the first use, so a third row with the same label also
            // points to the first. Labels are compared exactly, including case and outer spaces.
            const auto [first, added] = labels.emplace(out.label, record.line);
            if (!added)
                row.add({WorkSheetRule::LabelRepeated,
                         record.line,
                         "label",
                         out.label,
                         first->second,
                         {},
                         {}});
        }
        const Profile& p = out.profile;
        // A failed row or one waiting for a free address may still hold the base's address, which
        // would show up as a false repeat.
        if (!row.failed() && p.mode == AddressMode::Static && !out.nextFreeAddress) {
            const std::string shown = DottedQuad(p.address);
            const auto [first, added] = addresses.emplace(p.address, record.line);
            if (!added)
                row.add({WorkSheetRule::AddressRepeated,
                         record.line,
                         "address",
                         shown,
                         first->second,
                         {},
                         {}});
            else if (std::find(thisPc.begin(), thisPc.end(), p.address) != thisPc.end())
                row.fail(WorkSheetRule::AddressIsThisPc, WorkSheetColumn::Address, shown);
            else if (p.address == kFactoryDeviceAddress)
                row.fail(WorkSheetRule::AddressIsFactory, WorkSheetColumn::Address, shown);
        }
        rows.push_back(std::move(out));
    }
    // The loop also ends when the reader fails, so its error joins those already found in the
    // rows.
    if (reader.error())
        errors.add(*reader.error());
    // Reported only when nothing else is wrong.
    if (!errors.any() && rows.empty())
        errors.add({WorkSheetRule::NoRows, 0, {}, {}, 0, {}, {}});
    if (errors.any())
        return errors.refusal();

    std::vector<Ipv4Octets> taken = thisPc;
    // Every address written in the sheet is included, so an early row is not given one that a
    // later row names. All entries are in place before the first address is handed out.
    taken.push_back(kFactoryDeviceAddress);
    for (const auto& [address, line] : addresses)
        taken.push_back(address);
    GiveFreeAddresses(rows, base, std::move(taken), errors);
    if (errors.any())
        return errors.refusal();
    return WorkSheetResult{std::move(rows), {}, 0};
}

} // namespace quorvane
