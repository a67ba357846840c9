#pragma once

#include "config/config_packet.h"
#include "config/profile.h"
#include "config/static_address.h"

#include <cstddef>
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
const char* WorkSheetColumnName(WorkSheetColumn column);

// What is wrong with a sheet, its header or one of its cells.
enum class WorkSheetRule {
    // The file as a whole.
    TooLarge,      // more than kMaxWorkSheetBytes
    NotUtf8,       // line: where the first byte that is not UTF-8 stands
    NoHeader,      // nothing but white space
    UnclosedQuote, // line: where the quoted cell that never ends begins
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
    LabelRepeated, // otherLine: where the label stands first
    LabelControlCharacter,
    LabelTooLong,
    PhoneCharacter,          // detail: the first character that may not stand in a number
    PhoneLength,             // not 10 characters
    PhoneLeadingZeroDropped, // 9 digits starting with 9: a spreadsheet took 09... for a number
    PhoneExponent,           // "9.12E+08": a spreadsheet wrote the number in E notation
    PhoneGap,                // an empty phone column before one that holds a number
    Mode,                    // neither "static" nor "dhcp"
    NotWithDhcp,             // an address, prefix or gateway in a DHCP row
    Address,                 // not a dotted quad
    AddressMissing,          // static, no address, and the base is DHCP: no address to go on from
    Prefix,                  // not a whole number 8..30
    PrefixMissing,           // static, no prefix, and the base is DHCP
    Gateway,                 // not a dotted quad
    StaticAddress,           // addressProblem says what; detail: the subnet, a.b.c.d/p
    AddressRepeated,         // otherLine: where the address stands first
    AddressIsThisPc,
    AddressIsFactory, // the address factory-fresh devices announce from
    NoFreeAddress,    // the subnet has no free address left for this row
    TimeZoneShape,    // not +HH:MM or -HH:MM
    TimeZoneNotOffered,
    ScreenOff, // not a whole number 0..255
};

struct WorkSheetError {
    WorkSheetRule rule = WorkSheetRule::NoRows;
    int line = 0;       // the file's line the row starts on (the header is line 1); 0: none
    std::string column; // the column's name ("phone2"); empty when the rule names no column
    std::string cell;   // the cell as written, UTF-8 (for NotUtf8, empty)
    int otherLine = 0;
    StaticAddressProblem addressProblem = StaticAddressProblem::None;
    std::string detail;

    bool operator==(const WorkSheetError& other) const;
};

// One device's settings.
struct WorkSheetRow {
    int line = 0;
    std::string label;
    Profile profile;              // what the device is sent: the base's value for each empty cell
    bool nextFreeAddress = false; // static without an address: the next free one was given
};

struct WorkSheetResult {
    std::vector<WorkSheetRow> rows;     // every row; empty when the sheet is refused
    std::vector<WorkSheetError> errors; // the first kMaxWorkSheetErrors, in the file's order
    std::size_t moreErrors = 0;         // those beyond them
    bool accepted() const { return errors.empty(); }
};

// Reads a work sheet's bytes, all or nothing: UTF-8 with or without a byte order mark, cells
// separated by commas or semicolons (the header line tells which, or a first line "sep=;"),
// quoted cells with "" for a quote, lines ending in LF or CR LF. A cell left empty, or a column the
// sheet does not have, takes base's value; base must be what CheckProfile accepts. Every cell is
// checked by the rules of the settings file, then the sheet as a whole: each label and static
// address at most once, no address that is one of thisPc's or the factory's. Static rows without an
// address get the next free address in turn, starting at base's address, passing over the gateway,
// thisPc and every address the sheet names. Rows whose cells are all empty are passed over.
WorkSheetResult ParseWorkSheet(std::string_view bytes, const Profile& base,
                               const std::vector<Ipv4Octets>& thisPc = {});

// Whether a phone cell looks like a number a spreadsheet rewrote: 9 digits starting with 9 (the
// leading 0 dropped), or E notation such as 9.12E+08.
bool IsDroppedLeadingZero(std::string_view cell);
bool IsExponentNotation(std::string_view cell);

} // namespace quorvane
