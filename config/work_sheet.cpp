/*
 * Turns CSV text into one checked device profile per row, or into a list of errors and no rows.
 * The text is first judged as a whole (size, encoding, separator), then the header fixes which
 * column each cell position belongs to. Each row starts as a copy of the base profile, which its
 * cells overwrite. A bad cell does not stop the reading of later rows: errors gather in one shared
 * Errors object, which a refusal sorts and cuts. Free addresses are given out after the last row,
 * because they must also avoid addresses written further down.
 */
#include "config/work_sheet.h"

#include "config/ascii.h"
#include "config/csv.h"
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

// Sizes the arrays that columnIndex indexes, so it must grow together with the WorkSheetColumn
// enum.
constexpr std::size_t kColumnCount = 12;

// readHeader looks names up through this list only. A column missing here would be reported as
// UnknownColumn even if workSheetColumnName had a name for it.
constexpr std::array<WorkSheetColumn, kColumnCount> kColumns = {
    WorkSheetColumn::Label,   WorkSheetColumn::Phone1,   WorkSheetColumn::Phone2,
    WorkSheetColumn::Phone3,  WorkSheetColumn::Phone4,   WorkSheetColumn::Phone5,
    WorkSheetColumn::Mode,    WorkSheetColumn::Address,  WorkSheetColumn::Prefix,
    WorkSheetColumn::Gateway, WorkSheetColumn::TimeZone, WorkSheetColumn::ScreenOffSeconds,
};

// Relies on the enum having no explicit values: Label gives 0 and ScreenOffSeconds 11, which fits
// kColumnCount. readPhones also needs Phone1 to Phone5 to stay consecutive, as it adds the slot to
// Phone1's index.
std::size_t columnIndex(WorkSheetColumn column)
{
    return static_cast<std::size_t>(column);
}

// Folds A to Z only, whatever the locale, so the bytes of multi-byte UTF-8 characters pass through
// unchanged.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
    return lower;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view trimSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The separator of the header line: a semicolon when it has more of them than commas outside
// quotes (Excel writes semicolons where the comma is the decimal mark), else a comma.
char detectSeparator(std::string_view text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote inside a quoted cell flips the state twice and so leaves it as it was. A
        // line break inside quotes does not end the scan.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\n')
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    // A tie goes to the comma: a header of the single name "label" counts 0 and 0.
    return semicolons > commas ? ';' : ',';
}

// The separator a first line "sep=;" names, as Excel reads it; the line is then passed over.
std::optional<char> namedSeparator(std::string_view& text)
{
    // The separator is the fifth byte, so five bytes are the minimum. A quote or a line break is
    // not accepted as a separator, since both have their own meaning in CSV.
    if (text.size() < 5 || text.substr(0, 4) != "sep=" || text[4] == '"' || text[4] == '\r' ||
        text[4] == '\n')
        return std::nullopt;
    const std::string_view rest = text.substr(5);
    // Only a line end or the end of the text may follow the separator. For "sep=;" with CR LF,
    // lineEnd is 2 and 7 bytes are removed; "sep=;x" is left in place as an ordinary first line.
    const std::size_t lineEnd = rest.substr(0, 1) == "\n" ? 1 : rest.substr(0, 2) == "\r\n" ? 2 : 0;
    if (lineEnd == 0 && !rest.empty())
        return std::nullopt;
    const char separator = text[4];
    text.remove_prefix(5 + lineEnd);
    return separator;
}

// The spreadsheet's row the byte at stands in.
int rowOf(std::string_view text, std::size_t at, char separator)
{
    // Reads the text before the byte with a CsvReader of its own, so that line breaks in quoted
    // cells are counted by the same rules as in every other row number.
    CsvReader reader(text.substr(0, at), separator);
    CsvRecord record;
    while (reader.next(record)) {
    }
    return reader.row();
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    // Advances by whole UTF-8 sequences, so the limit on labels counts characters and not bytes.
    // The minimum of 1 keeps the loop moving even if a length of 0 comes back.
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(1, utf8SequenceLength(text, at));
    return count;
}

// Collects every error; a refusal names the first kMaxWorkSheetErrors in row order (a row's own
// in the order they were found) and counts the rest.
class Errors {
public:
    void add(WorkSheetError error) { m_all.push_back(std::move(error)); }
    bool any() const { return !m_all.empty(); }
    // Moves the collected errors out, so it has to be the last use of the object.
    WorkSheetResult refusal()
    {
        // Errors do not arrive in row order: giveFreeAddresses runs after the last row but may
        // complain about an early one. The sort must be stable to keep the order within a row.
        std::stable_sort(
            m_all.begin(), m_all.end(),
            [](const WorkSheetError& a, const WorkSheetError& b) { return a.row < b.row; });
        const std::size_t kept = std::min(m_all.size(), kMaxWorkSheetErrors);
        // With 27 errors, 20 are kept and more is 7.
        const std::size_t more = m_all.size() - kept;
        m_all.resize(kept);
        return WorkSheetResult{{}, std::move(m_all), more};
    }

private:
    std::vector<WorkSheetError> m_all;
};

// The header's columns in file order; nullopt for a column without a name.
using Header = std::vector<std::optional<WorkSheetColumn>>;

// Adds exactly one entry per cell, also for unnamed and unknown columns, so that entry i describes
// cell i of every row below. Skipping one would shift all later columns.
Header readHeader(const CsvRecord& record, Errors& errors)
{
    Header header;
    std::array<bool, kColumnCount> seen{};
    for (const std::string& cell : record.cells) {
        const std::string_view name = trimSpaces(cell);
        if (name.empty()) {
            header.emplace_back();
            continue;
        }
        const auto known = std::find_if(kColumns.begin(), kColumns.end(), [&](WorkSheetColumn c) {
            return sameIgnoringCase(name, workSheetColumnName(c));
        });
        if (known == kColumns.end()) {
            errors.add(WorkSheetError::inCell(WorkSheetRule::UnknownColumn, record.row, {}, cell));
            header.emplace_back();
            continue;
        }
        // A repeated column is still entered in the header. That has no effect on rows, as
        // parseWorkSheet stops on the error before it reads one.
        if (seen[columnIndex(*known)])
            errors.add(WorkSheetError::inCell(WorkSheetRule::RepeatedColumn, record.row,
                                              workSheetColumnName(*known), cell));
        seen[columnIndex(*known)] = true;
        header.emplace_back(*known);
    }
    // There is no cell to quote, so the error carries the name the header lacks and an empty cell.
    if (!seen[columnIndex(WorkSheetColumn::Label)])
        errors.add(WorkSheetError::inCell(WorkSheetRule::NoLabelColumn, record.row, "label", {}));
    return header;
}

// One row's cells by column, and what the checks found.
class RowReader {
public:
    // Keeps pointers to the record's cells and a reference to errors. Both must outlive this
    // object, and the record must not be refilled while it is in use.
    RowReader(const CsvRecord& record, const Header& header, Errors& errors)
        : m_row(record.row), m_errors(errors)
    {
        for (const std::optional<WorkSheetColumn>& column : header) {
            if (column)
                m_inHeader[columnIndex(*column)] = true;
        }
        for (std::size_t i = 0; i < record.cells.size(); ++i) {
            const std::string& cell = record.cells[i];
            // A row shorter than the header leaves null pointers, which cell() treats like empty
            // cells. A filled cell under an unnamed column is an error just like one beyond the
            // header; index 12 is reported as column "13".
            if (i < header.size() && header[i])
                m_cells[columnIndex(*header[i])] = &cell;
            else if (!cell.empty())
                fail(WorkSheetRule::ExtraCells, std::string(), cell, std::to_string(i + 1));
        }
    }

    // Whether the sheet has the column.
    bool has(WorkSheetColumn column) const { return m_inHeader[columnIndex(column)]; }

    // The cell of a column, nullptr when it is empty or the sheet has no such column.
    const std::string* cell(WorkSheetColumn column) const
    {
        const std::string* text = m_cells[columnIndex(column)];
        return text != nullptr && !text->empty() ? text : nullptr;
    }

    void fail(WorkSheetRule rule, WorkSheetColumn column, std::string cell = {},
              std::string detail = {})
    {
        fail(rule, workSheetColumnName(column), std::move(cell), std::move(detail));
    }
    void fail(WorkSheetRule rule, std::string column, std::string cell, std::string detail = {})
    {
        m_failed = true;
        m_errors.add(WorkSheetError::inCell(rule, m_row, std::move(column), std::move(cell),
                                            std::move(detail)));
    }
    void add(WorkSheetError error)
    {
        m_failed = true;
        m_errors.add(std::move(error));
    }

    int row() const { return m_row; }
    bool failed() const { return m_failed; }

private:
    int m_row;
    Errors& m_errors;
    std::array<const std::string*, kColumnCount> m_cells{};
    // Taken from the header and not from the row, so that readPhones can tell a column the sheet
    // lacks from a cell left empty.
    std::array<bool, kColumnCount> m_inHeader{};
    // Set by every error added through this object. It keeps the row out of the check for repeated
    // addresses and stops giveFreeAddresses from giving it one.
    bool m_failed = false;
};

// A label without the white space around it: spaces, tabs and the ideographic space U+3000 that
// a Chinese input method types.
std::string_view trimLabel(std::string_view text)
{
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    // Repeats until a pass removes nothing, because the two kinds of white space can alternate.
    // For a space, U+3000, a space, U+3000 and then "Shop", the first pass removes one pair, the
    // second the other, and the third finds no change.
    for (;;) {
        const std::string_view before = text;
        text = trimSpaces(text);
        if (text.substr(0, kIdeographicSpace.size()) == kIdeographicSpace)
            text.remove_prefix(kIdeographicSpace.size());
        // The size is tested first because the subtraction below is unsigned and would wrap around
        // for a shorter text.
        if (text.size() >= kIdeographicSpace.size() &&
            text.substr(text.size() - kIdeographicSpace.size()) == kIdeographicSpace)
            text.remove_suffix(kIdeographicSpace.size());
        if (text == before)
            return text;
    }
}

// Leaves out.label empty when there is no label, which tells parseWorkSheet not to compare it. A
// label that is too long or holds a control character is stored all the same, so a repetition of
// it is reported as well.
void readLabel(RowReader& row, WorkSheetRow& out)
{
    const std::string* cell = row.cell(WorkSheetColumn::Label);
    const std::string_view label = cell ? trimLabel(*cell) : std::string_view();
    if (label.empty()) {
        row.fail(WorkSheetRule::LabelEmpty, WorkSheetColumn::Label, cell ? *cell : "");
        return;
    }
    const bool control = std::any_of(label.begin(), label.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII characters are negative; without the cast
        // they would compare as less than 0x20 and be taken for control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (control)
        row.fail(WorkSheetRule::LabelControlCharacter, WorkSheetColumn::Label, *cell);
    else if (characterCount(label) > kMaxLabelCharacters)
        row.fail(WorkSheetRule::LabelTooLong, WorkSheetColumn::Label, *cell);
    out.label = std::string(label);
}

// First fills one slot per phone column, then copies the slots up to the last filled one into the
// profile. A slot is nullopt when no number was given, an empty string when the cell was refused,
// and otherwise the number.
void readPhones(RowReader& row, const Profile& base, WorkSheetRow& out)
{
    std::array<std::optional<std::string>, kPhoneSlots> slots;
    for (std::size_t slot = 0; slot < kPhoneSlots; ++slot) {
        const auto column =
            static_cast<WorkSheetColumn>(columnIndex(WorkSheetColumn::Phone1) + slot);
        const std::string* cell = row.cell(column);
        if (cell == nullptr) {
            // An empty cell is no number; only a column the sheet lacks takes base's.
            if (!row.has(column) && slot < base.phones.size())
                slots[slot] = base.phones[slot];
            continue;
        }
        const PhoneCheck check = checkPhoneNumber(*cell);
        // The two forms a spreadsheet produces are tested before the general problems, so that the
        // error names the cause. Nine digits starting with 9 would otherwise not be told apart
        // from any other number that fails the check.
        if (check.problem == PhoneProblem::None)
            slots[slot] = *cell;
        else if (isExponentNotation(*cell))
            row.fail(WorkSheetRule::PhoneExponent, column, *cell);
        else if (isDroppedLeadingZero(*cell))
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
    for (std::size_t slot = 0; slot < kPhoneSlots; ++slot) {
        if (slots[slot])
            count = slot + 1;
    }
    // Numbers from base count here too. If base has three phones and the sheet has only a phone2
    // column, an empty phone2 cell leaves slot 1 open while slot 2 comes from base: count is 3 and
    // the gap is reported at phone2. Only the first gap of a row is reported.
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (!slots[slot]) {
            row.fail(WorkSheetRule::PhoneGap,
                     workSheetColumnName(
                         static_cast<WorkSheetColumn>(columnIndex(WorkSheetColumn::Phone1) + slot)),
                     {});
            return;
        }
        out.profile.phones.push_back(*slots[slot]);
    }
}

// An empty cell keeps the zone copied from base. The shape is looked at only after parsing has
// failed, to choose between the two errors.
void readTimeZone(RowReader& row, WorkSheetRow& out)
{
    const std::string* cell = row.cell(WorkSheetColumn::TimeZone);
    if (cell == nullptr)
        return;
    const std::optional<int> minutes = parseTimeZoneProfileText(*cell);
    if (minutes)
        out.profile.timeZoneMinutes = *minutes;
    else
        row.fail(hasOffsetShape(*cell) ? WorkSheetRule::TimeZoneNotOffered
                                       : WorkSheetRule::TimeZoneShape,
                 WorkSheetColumn::TimeZone, *cell);
}

void readScreenOff(RowReader& row, WorkSheetRow& out)
{
    const std::string* cell = row.cell(WorkSheetColumn::ScreenOffSeconds);
    // readWholeNumber writes straight into the profile but only on success, so an empty or refused
    // cell leaves base's value there.
    if (cell != nullptr && readWholeNumber(*cell, 0, kScreenOffMax, out.profile.screenOffSeconds) !=
                               WholeNumberProblem::None)
        row.fail(WorkSheetRule::ScreenOff, WorkSheetColumn::ScreenOffSeconds, *cell);
}

// Returns nullopt both for an empty cell and for a refused one. readNetwork asks row.cell first,
// so for it nullopt means an error that is already recorded.
std::optional<Ipv4Octets> readAddressCell(RowReader& row, WorkSheetColumn column,
                                          WorkSheetRule rule)
{
    const std::string* cell = row.cell(column);
    if (cell == nullptr)
        return std::nullopt;
    const std::optional<Ipv4Octets> address = parseDottedQuad(*cell);
    if (!address)
        row.fail(rule, column, *cell);
    return address;
}

// The column a static-address problem is about, and its value as a cell would show it.
WorkSheetColumn problemColumn(StaticAddressProblem problem)
{
    switch (problem) {
    case StaticAddressProblem::GatewayNotUsable:
    case StaticAddressProblem::GatewayOutside:
    case StaticAddressProblem::GatewayIsNetwork:
    case StaticAddressProblem::GatewayIsBroadcast:
        return WorkSheetColumn::Gateway;
    // Every problem not listed above is put down to the address, so a new gateway problem has to
    // be added to the cases.
    default:
        return WorkSheetColumn::Address;
    }
}

// Needs the row's final prefix and gateway, which is why readNetwork calls it last and only when
// both were readable. One bad prefix would otherwise bring a second, misleading error about the
// address.
void checkAddress(RowReader& row, const Profile& p)
{
    const StaticAddressProblem problem = checkStaticAddress(p.address, p.prefix, p.gateway);
    if (problem == StaticAddressProblem::None)
        return;
    const WorkSheetColumn column = problemColumn(problem);
    const Ipv4Octets& value = column == WorkSheetColumn::Gateway ? p.gateway : p.address;
    row.add(WorkSheetError::staticAddress(row.row(), workSheetColumnName(column), dottedQuad(value),
                                          problem, subnetText(p.address, p.prefix)));
}

// The order of the steps matters: the mode decides whether the other three cells are allowed at
// all, and the address is checked against the prefix and gateway read before it.
void readNetwork(RowReader& row, const Profile& base, WorkSheetRow& out)
{
    Profile& p = out.profile;
    if (const std::string* cell = row.cell(WorkSheetColumn::Mode)) {
        // parseAddressModeName compares exactly, so the cell is lowered first; "DHCP" and "Static"
        // are accepted that way.
        const std::optional<AddressMode> mode = parseAddressModeName(asciiLowerCase(*cell));
        if (!mode) {
            row.fail(WorkSheetRule::Mode, WorkSheetColumn::Mode, *cell);
            // Without a known mode it is unclear which rules hold for the other network cells, so
            // they are not examined.
            return;
        }
        p.mode = *mode;
    }
    if (p.mode == AddressMode::Dhcp) {
        for (WorkSheetColumn column :
             {WorkSheetColumn::Address, WorkSheetColumn::Prefix, WorkSheetColumn::Gateway}) {
            if (const std::string* cell = row.cell(column))
                row.fail(WorkSheetRule::NotWithDhcp, column, *cell);
        }
        // The profile began as a copy of base, so a static base's values must be cleared or they
        // would stay in a DHCP row.
        p.address = {};
        p.prefix = 0;
        p.gateway = {};
        return;
    }

    // Asks base and not p, whose mode the row's own cell may have changed already.
    const bool baseStatic = base.mode == AddressMode::Static;
    if (!baseStatic) { // nothing to take from a DHCP base
        p.address = {};
        p.prefix = 0;
        p.gateway = {};
    }
    // Turns false when the prefix or gateway fails. The address cell is still read then, so its
    // own form is checked, but it is not compared with the subnet.
    bool usable = true;
    if (const std::string* cell = row.cell(WorkSheetColumn::Prefix)) {
        if (readWholeNumber(*cell, kPrefixMin, kPrefixMax, p.prefix) != WholeNumberProblem::None) {
            row.fail(WorkSheetRule::Prefix, WorkSheetColumn::Prefix, *cell);
            usable = false;
        }
    } else if (!baseStatic) {
        row.fail(WorkSheetRule::PrefixMissing, WorkSheetColumn::Prefix);
        usable = false;
    }
    // An empty gateway cell is no error in itself: the profile keeps base's gateway, or the
    // cleared one under a DHCP base, and checkStaticAddress judges the result.
    if (row.cell(WorkSheetColumn::Gateway)) {
        const auto gateway = readAddressCell(row, WorkSheetColumn::Gateway, WorkSheetRule::Gateway);
        usable = usable && gateway.has_value();
        p.gateway = gateway.value_or(Ipv4Octets{});
    }
    if (row.cell(WorkSheetColumn::Address)) {
        const auto address = readAddressCell(row, WorkSheetColumn::Address, WorkSheetRule::Address);
        if (!address)
            return;
        p.address = *address;
        if (usable)
            checkAddress(row, p);
    } else if (baseStatic) {
        // p.address still holds base's address at this point; giveFreeAddresses replaces it once
        // all rows are read.
        out.nextFreeAddress = true;
    } else {
        row.fail(WorkSheetRule::AddressMissing, WorkSheetColumn::Address);
    }
}

// The CSV reader's problem as the sheet's error.
WorkSheetError csvError(const CsvReader& reader)
{
    // To be called only when the reader has a problem, since anything other than an unclosed quote
    // comes out as TextAfterQuote.
    if (reader.problem() == CsvProblem::UnclosedQuote)
        return WorkSheetError::inSheet(WorkSheetRule::UnclosedQuote, reader.problemRow());
    return WorkSheetError::inCell(WorkSheetRule::TextAfterQuote, reader.problemRow(), {},
                                  reader.problemText());
}

// Gives each static row without an address the next free one, in the rows' order; rows that
// failed a check already are passed over.
void giveFreeAddresses(std::vector<WorkSheetRow>& rows, const std::vector<bool>& failed,
                       const Profile& base, std::vector<Ipv4Octets> taken, Errors& errors)
{
    // One candidate moves on through all rows and is never set back. Starting from base's address
    // is sound because readNetwork marks rows for this step only when base is static.
    std::optional<Ipv4Octets> candidate = base.address;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        WorkSheetRow& row = rows[i];
        if (!row.nextFreeAddress || failed[i])
            continue;
        Profile& p = row.profile;
        // The gateway is tested apart from taken because each row may name its own.
        const auto free = [&](const Ipv4Octets& a) {
            return a != p.gateway && std::find(taken.begin(), taken.end(), a) == taken.end();
        };
        // Base's own address is offered first. After a row has received the candidate it is in
        // taken, so the next row fails this test and moves on to a later address.
        if (candidate && !free(*candidate))
            candidate = nextDeviceAddress(*candidate, p.prefix, p.gateway, taken);
        // Once no address is left the candidate stays empty, so each remaining row without an
        // address gets its own error. p.address is still base's here, which makes the subnet text
        // meaningful.
        if (!candidate) {
            errors.add(WorkSheetError::inCell(WorkSheetRule::NoFreeAddress, row.row, "address", {},
                                              subnetText(p.address, p.prefix)));
            continue;
        }
        p.address = *candidate;
        // The row may have its own prefix or gateway, so an address that suits base need not suit
        // this row.
        const StaticAddressProblem problem = checkStaticAddress(p.address, p.prefix, p.gateway);
        if (problem != StaticAddressProblem::None) {
            const WorkSheetColumn column = problemColumn(problem);
            errors.add(WorkSheetError::staticAddress(
                row.row, workSheetColumnName(column),
                dottedQuad(column == WorkSheetColumn::Gateway ? p.gateway : p.address), problem,
                subnetText(p.address, p.prefix)));
            // The address was not added to taken, so the same candidate is offered to the next
            // row.
            continue;
        }
        taken.push_back(p.address);
    }
}

} // namespace

// The header is matched against these names and errors show them, so changing one changes which
// sheets are accepted.
const char* workSheetColumnName(WorkSheetColumn column)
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
    // Reached only with a value that is no enumerator. Leaving out a default case lets compilers
    // warn when a new column has no name.
    return "";
}

// Covers every field of the struct; a new field has to be added here or differing errors would
// compare equal.
bool WorkSheetError::operator==(const WorkSheetError& o) const
{
    return rule == o.rule && row == o.row && column == o.column && cell == o.cell &&
           otherRow == o.otherRow && addressProblem == o.addressProblem && detail == o.detail;
}

// The other three builders start from this one, directly or through inCell, and leave the fields
// they do not set at the struct's defaults.
WorkSheetError WorkSheetError::inSheet(WorkSheetRule rule, int row)
{
    WorkSheetError error;
    error.rule = rule;
    error.row = row;
    return error;
}

WorkSheetError WorkSheetError::inCell(WorkSheetRule rule, int row, std::string column,
                                      std::string cell, std::string detail)
{
    WorkSheetError error = inSheet(rule, row);
    error.column = std::move(column);
    error.cell = std::move(cell);
    error.detail = std::move(detail);
    return error;
}

WorkSheetError WorkSheetError::repeated(WorkSheetRule rule, int row, std::string column,
                                        std::string cell, int otherRow)
{
    WorkSheetError error = inCell(rule, row, std::move(column), std::move(cell));
    error.otherRow = otherRow;
    return error;
}

WorkSheetError WorkSheetError::staticAddress(int row, std::string column, std::string cell,
                                             StaticAddressProblem problem, std::string subnet)
{
    WorkSheetError error =
        inCell(WorkSheetRule::StaticAddress, row, std::move(column), std::move(cell));
    error.addressProblem = problem;
    error.detail = std::move(subnet);
    return error;
}

bool isDroppedLeadingZero(std::string_view cell)
{
    // The size test comes first so that cell[0] is not read from an empty cell.
    return cell.size() == 9 && cell[0] == '9' &&
           std::all_of(cell.begin(), cell.end(), isAsciiDigit);
}

bool isExponentNotation(std::string_view cell)
{
    // d[.ddd]E+dd, as a spreadsheet shows a long number in a narrow General column.
    std::size_t at = 0;
    // Moves at past a run of digits and reports whether there was at least one, so each call both
    // checks a part and steps over it.
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < cell.size() && isAsciiDigit(cell[at]))
            ++at;
        return at > start;
    };
    if (!digits())
        return false;
    // A comma is accepted as well, since many locales use it as the decimal mark. Digits must
    // follow the mark: "9.E+08" is refused.
    if (at < cell.size() && (cell[at] == '.' || cell[at] == ',')) {
        ++at;
        if (!digits())
            return false;
    }
    if (at + 1 >= cell.size() || asciiLower(cell[at]) != 'e' || cell[at + 1] != '+')
        return false;
    at += 2;
    // For "9.12E+08" the parts are 9, the point, 12, "E+" and 08, which ends at size 8. Text after
    // the exponent leaves at short of the end and gives false.
    return digits() && at == cell.size();
}

WorkSheetResult parseWorkSheet(std::string_view bytes, const Profile& base,
                               const LabelKey& labelKey)
{
    Errors errors;
    // Adds a last error and ends the reading, returning it together with the errors gathered
    // before. Checks on single cells do not use it, so that one pass can report problems in many
    // rows.
    const auto refuse = [&errors](WorkSheetRule rule, int row) {
        errors.add(WorkSheetError::inSheet(rule, row));
        return errors.refusal();
    };
    if (bytes.size() > kMaxWorkSheetBytes)
        return refuse(WorkSheetRule::TooLarge, 0);
    // Tested before the UTF-8 check so that such a file gets its own rule instead of NotUtf8.
    if (looksLikeUtf16(bytes))
        return refuse(WorkSheetRule::Utf16, 0);
    // Has to go before namedSeparator, which compares the very first bytes, and before the header,
    // whose first name would otherwise begin with the mark.
    removeByteOrderMark(bytes);
    const std::optional<char> named = namedSeparator(bytes);
    const char separator = named.value_or(detectSeparator(bytes));
    // Comes after the separator is known because rowOf needs it to find the row.
    const std::size_t invalid = firstInvalidUtf8(bytes);
    if (invalid != std::string_view::npos)
        return refuse(WorkSheetRule::NotUtf8, rowOf(bytes, invalid, separator));

    CsvReader reader(bytes, separator);
    CsvRecord record;
    bool haveHeader = false;
    // Passes over blank lines above the header. haveHeader is tested before next is called, so
    // record still holds the header when the loop ends.
    while (!haveHeader && reader.next(record))
        haveHeader = std::any_of(record.cells.begin(), record.cells.end(),
                                 [](const std::string& c) { return !trimSpaces(c).empty(); });
    if (!haveHeader) {
        if (reader.problem() != CsvProblem::None)
            errors.add(csvError(reader));
        else
            errors.add(WorkSheetError::inSheet(WorkSheetRule::NoHeader));
        return errors.refusal();
    }
    // Excel's "Text (Tab delimited)": one cell holding the column names and tabs.
    if (!named && record.cells.size() == 1 && record.cells[0].find('\t') != std::string::npos)
        return refuse(WorkSheetRule::TabSeparated, record.row);
    const Header header = readHeader(record, errors);
    // With a faulty header the cells cannot be matched to columns reliably, so no row is read.
    if (errors.any())
        return errors.refusal();

    std::vector<WorkSheetRow> rows;
    // Runs parallel to rows: failed[i] belongs to rows[i], and both grow together at the end of
    // the loop.
    std::vector<bool> failed;
    std::map<std::string, int> labels;
    std::map<Ipv4Octets, int> addresses;
    while (reader.next(record)) {
        // Cells are not trimmed here, unlike in the search for the header: a row holding just a
        // space counts as a device row and gets LabelEmpty.
        if (std::all_of(record.cells.begin(), record.cells.end(),
                        [](const std::string& c) { return c.empty(); }))
            continue;
        // Tested before the row is added, so exactly kMaxWorkSheetRows rows pass and the next one
        // that is not empty refuses the sheet.
        if (rows.size() == kMaxWorkSheetRows)
            return refuse(WorkSheetRule::TooManyRows, record.row);
        RowReader row(record, header, errors);
        WorkSheetRow out{record.row, {}, base, false};
        readLabel(row, out);
        readPhones(row, base, out);
        readTimeZone(row, out);
        readScreenOff(row, out);
        readNetwork(row, base, out);

        if (!out.label.empty()) {
            const std::string key = labelKey ? labelKey(out.label) : out.label;
            // emplace keeps the first entry, so a label on rows 2, 5 and 9 gives two errors, both
            // pointing to row 2.
            const auto [first, added] = labels.emplace(key, record.row);
            if (!added)
                row.add(WorkSheetError::repeated(WorkSheetRule::LabelRepeated, record.row, "label",
                                                 out.label, first->second));
        }
        const Profile& p = out.profile;
        // A row that failed so far, a repeated label included, neither checks nor claims its
        // address. Rows waiting for a free address are left out because p.address is only base's
        // value.
        if (!row.failed() && p.mode == AddressMode::Static && !out.nextFreeAddress) {
            const std::string shown = dottedQuad(p.address);
            const auto [first, added] = addresses.emplace(p.address, record.row);
            if (!added)
                row.add(WorkSheetError::repeated(WorkSheetRule::AddressRepeated, record.row,
                                                 "address", shown, first->second));
            else if (p.address == kFactoryDeviceAddress)
                row.fail(WorkSheetRule::AddressIsFactory, WorkSheetColumn::Address, shown);
        }
        // Read after the checks for repetitions, as those can fail the row too.
        failed.push_back(row.failed());
        rows.push_back(std::move(out));
    }
    // next also ends the loop when the CSV is malformed, so the reader must be asked why it
    // stopped.
    if (reader.problem() != CsvProblem::None)
        errors.add(csvError(reader));
    // Only a sheet with no other error is called empty; a malformed first device row is reported
    // as just that.
    if (!errors.any() && rows.empty())
        return refuse(WorkSheetRule::NoRows, 0);

    // The factory address goes in first so that it is not given to any row.
    std::vector<Ipv4Octets> taken{kFactoryDeviceAddress};
    for (const auto& [address, row] : addresses)
        taken.push_back(address);
    // Runs even when errors exist, so that one refusal also lists the problems of the addresses
    // given out here.
    giveFreeAddresses(rows, failed, base, std::move(taken), errors);
    if (errors.any())
        return errors.refusal();
    return WorkSheetResult{std::move(rows), {}, 0};
}

// Works on the final addresses, given ones included, so it belongs after parseWorkSheet. The list
// is not cut to kMaxWorkSheetErrors.
std::vector<WorkSheetError> thisPcErrors(const std::vector<WorkSheetRow>& rows,
                                         const std::vector<Ipv4Octets>& thisPc)
{
    std::vector<WorkSheetError> errors;
    for (const WorkSheetRow& row : rows) {
        const Profile& p = row.profile;
        if (p.mode == AddressMode::Static &&
            std::find(thisPc.begin(), thisPc.end(), p.address) != thisPc.end())
            errors.push_back(WorkSheetError::inCell(WorkSheetRule::AddressIsThisPc, row.row,
                                                    "address", dottedQuad(p.address)));
    }
    return errors;
}

std::vector<WorkSheetRow> rowsFrom(const std::vector<WorkSheetRow>& rows, int fromRow)
{
    // Relies on rows being in ascending order, as parseWorkSheet returns them. If fromRow lies
    // beyond the last one, the result is empty.
    const auto first = std::find_if(rows.begin(), rows.end(), [fromRow](const WorkSheetRow& row) {
        return row.row >= fromRow;
    });
    return std::vector<WorkSheetRow>(first, rows.end());
}

} // namespace quorvane
