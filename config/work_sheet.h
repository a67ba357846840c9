#pragma once

#include "config/config_packet.h"
#include "config/profile.h"
#include "config/static_address.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A work sheet is a CSV file, one device a row, its first row naming the columns. A full row is
// about 130 bytes, so 10,000 rows fit in 2 MiB; larger files are refused before they are read.
constexpr std::size_t kMaxWorkSheetBytes = 2 * 1024 * 1024;
constexpr std::size_t kMaxWorkSheetRows = 10000;
// A refused sheet names its first errors only; the rest are counted.
constexpr std::size_t kMaxWorkSheetErrors = 20;
// The last row a spreadsheet has (Excel's); rows are numbered from 1, the header's.
constexpr int kMaxSpreadsheetRow = 1048576;
// A label is a name for people (shop, flat, box number), shown in the status line and the log.
constexpr std::size_t kMaxLabelCharacters = 100;

// The columns a sheet may have, as its header names them (letter case aside).
enum class WorkSheetColumn {
    Label,
    Phone1,
    Phone2,
    Phone3,
    Phone4,
    Phone5,
    Mode,
    Address,
    Prefix,
    Gateway,
    TimeZone,
    ScreenOffSeconds,
};

// "label", "phone1", ..., "timeZone", "screenOffSeconds".
const char* workSheetColumnName(WorkSheetColumn column);

// What is wrong with a sheet, its header or one of its cells. Rows are counted as a spreadsheet
// shows them: the header is row 1, the first device row 2; a line break inside a quoted cell
// starts no row, an empty line is a row of its own, a first line "sep=;" is none.
enum class WorkSheetRule {
    // The file as a whole.
    TooLarge,      // more than kMaxWorkSheetBytes
    NotUtf8,       // row: where the first byte that is not UTF-8 stands
    Utf16,         // UTF-16 text, as Excel saves "Unicode Text"
    TabSeparated,  // the header's cells are separated by tabs ("Text (Tab delimited)")
    NoHeader,      // nothing but white space
    UnclosedQuote, // row: where the quoted cell that never ends begins
    TooManyRows,   // more than kMaxWorkSheetRows
    NoRows,        // a header and no device
    // The header; cell holds the column's name as written.
    UnknownColumn,
    RepeatedColumn,
    NoLabelColumn,
    // A row.
    ExtraCells,     // a value beyond the header's columns; detail: its column number, from 1
    TextAfterQuote, // "abc"x: text between a closing quote and the separator
    LabelEmpty,
    LabelRepeated, // otherRow: where the label stands first
    LabelControlCharacter,
    LabelTooLong,
    PhoneCharacter,          // detail: the first character that may not stand in a number
    PhoneLength,             // not 10 characters
    PhoneLeadingZeroDropped, // 9 digits starting with 9: a spreadsheet took 09... for a number
    PhoneExponent,           // "9.12E+08": a spreadsheet wrote the number in E notation
    PhoneGap,                // an empty phone cell before one that holds a number
    Mode,                    // neither "static" nor "dhcp" (letter case aside)
    NotWithDhcp,             // an address, prefix or gateway in a DHCP row
    Address,                 // not a dotted quad
    AddressMissing,          // static, no address, and the base is DHCP: no address to go on from
    Prefix,                  // not a whole number 8..30
    PrefixMissing,           // static, no prefix, and the base is DHCP
    Gateway,                 // not a dotted quad
    StaticAddress,           // addressProblem says what; detail: the subnet, a.b.c.d/p
    AddressRepeated,         // otherRow: where the address stands first
    AddressIsThisPc,         // only from thisPcErrors(): the sheet itself never depends on the PC
    AddressIsFactory,        // the address factory-fresh devices announce from
    NoFreeAddress,           // the subnet has no free address left for this row
    TimeZoneShape,           // not +HH:MM or -HH:MM
    TimeZoneNotOffered,
    ScreenOff, // not a whole number 0..255
};

struct WorkSheetError {
    WorkSheetRule rule = WorkSheetRule::NoRows;
    int row = 0;        // the spreadsheet's row (the header is row 1); 0: none
    std::string column; // the column's name ("phone2"); empty when the rule names no column
    std::string cell;   // the cell as written, UTF-8 (for NotUtf8, empty)
    int otherRow = 0;
    StaticAddressProblem addressProblem = StaticAddressProblem::None;
    std::string detail;

    // About the file or its header as a whole, at row (0: none).
    static WorkSheetError inSheet(WorkSheetRule rule, int row = 0);
    // About one cell: its row, column and text; detail as the rule describes it.
    static WorkSheetError inCell(WorkSheetRule rule, int row, std::string column, std::string cell,
                                 std::string detail = {});
    // A label or address that already stands on otherRow.
    static WorkSheetError repeated(WorkSheetRule rule, int row, std::string column,
                                   std::string cell, int otherRow);
    // A static address or gateway a device cannot have in subnet (a.b.c.d/p).
    static WorkSheetError staticAddress(int row, std::string column, std::string cell,
                                        StaticAddressProblem problem, std::string subnet);

    bool operator==(const WorkSheetError& other) const;
};

// One device's settings.
struct WorkSheetRow {
    int row = 0;                  // the spreadsheet's row: 2 for the first device after the header
    std::string label;            // without white space around it (ASCII, U+3000)
    Profile profile;              // what the device is sent (see parseWorkSheet)
    bool nextFreeAddress = false; // static without an address: the next free one was given
};

struct WorkSheetResult {
    std::vector<WorkSheetRow> rows;     // every row; empty when the sheet is refused
    std::vector<WorkSheetError> errors; // the first kMaxWorkSheetErrors, in row order
    std::size_t moreErrors = 0;         // those beyond them
    bool accepted() const { return errors.empty(); }
};

// The text two labels are compared by: they are one label when their keys are equal. The label
// comes without white space around it; the key function may fold further forms (NFKC).
using LabelKey = std::function<std::string(std::string_view label)>;

// Reads a work sheet's bytes, all or nothing: UTF-8 with or without a byte order mark, cells
// separated by commas or semicolons (the header line tells which, or a first line "sep=;"),
// quoted cells with "" for a quote, lines ending in LF or CR LF. A column the sheet does not have
// takes base's value; so does an empty cell, except in a phone column: there an empty cell is no
// number, and only the phone columns the sheet does not have take base's numbers. base must be
// what checkProfile accepts. Every cell is checked by the rules of the settings file, then the
// sheet as a whole: each label (compared by labelKey, or as it is) and static address at most
// once, not the factory's address. Static rows without an address get the next free address in
// turn, starting at base's address, passing over the gateway, the factory address and every
// address the sheet names: planned from the sheet and base alone, so that a sheet gives each row
// the same address on every PC. Rows whose cells are all empty are passed over. Every row's
// problems are found, assigned addresses' included.
WorkSheetResult parseWorkSheet(std::string_view bytes, const Profile& base,
                               const LabelKey& labelKey = {});

// The rows whose static address is one of thisPc's, as AddressIsThisPc errors: such a row may not
// be sent from this PC as it is (skip it, or give it another address in the sheet).
std::vector<WorkSheetError> thisPcErrors(const std::vector<WorkSheetRow>& rows,
                                         const std::vector<Ipv4Octets>& thisPc);

// The rows from the spreadsheet's row fromRow on (the first device on that row or after it).
std::vector<WorkSheetRow> rowsFrom(const std::vector<WorkSheetRow>& rows, int fromRow);

// Whether a phone cell looks like a number a spreadsheet rewrote: 9 digits starting with 9 (the
// leading 0 dropped), or E notation such as 9.12E+08.
bool isDroppedLeadingZero(std::string_view cell);
bool isExponentNotation(std::string_view cell);

} // namespace quorvane
