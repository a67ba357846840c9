/*
 * Puts work sheet errors into sentences in the interface language. workSheetErrorText() asks
 * sheetRule() first; an empty answer means that the rule is about one cell, so cellRule() words it
 * and inCell() puts the row and column in front. The list of errors and the whole refusal are
 * built from these sentences. Paths that could not be read take a separate way through
 * fileError(), which goes by the kind of path.
 */
#include "provisioning/work_sheet_text.h"

#include "provisioning/file_kind.h"

#include <QCoreApplication>

namespace quorvane {
namespace {

// Holds static functions only; it exists to give tr() the translation context "WorkSheetText". The
// QCoreApplication::translate() calls further down name the same context as a string, so renaming
// the class means changing them and the translation files as well.
class WorkSheetText {
    Q_DECLARE_TR_FUNCTIONS(WorkSheetText)
public:
    static QString cellRule(const WorkSheetError& e);
    static QString addressRule(const WorkSheetError& e);
    static QString sheetRule(const WorkSheetError& e);
    static QString inCell(const WorkSheetError& e, const QString& rule);
    static QString fileError(const QString& fileName, PathKind kind, const QString& reason);
};

// fromStdString() reads the bytes as UTF-8 whatever the locale is. Bytes that are not valid become
// replacement characters, so a damaged cell can still be quoted.
QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The sentence for a static address a device cannot have; %1 the value, %2 the subnet.
QString WorkSheetText::addressRule(const WorkSheetError& e)
{
    QString text;
    // There is no default label, so a compiler that checks enum switches can report a problem
    // added to the enum but not worded here.
    switch (e.addressProblem) {
    case StaticAddressProblem::None:
        break;
    case StaticAddressProblem::AddressNotUsable:
        text = tr("%1 is not an address a device can have (0.x.x.x, 127.x.x.x and 224.0.0.0 and "
                  "above are not).");
        break;
    case StaticAddressProblem::AddressIsNetwork:
        text = tr("%1 is the network address of %2, not an address for a device.");
        break;
    case StaticAddressProblem::AddressIsBroadcast:
        text = tr("%1 is the broadcast address of %2, not an address for a device.");
        break;
    case StaticAddressProblem::AddressIsGateway:
        text = tr("%1 is the gateway's address.");
        break;
    case StaticAddressProblem::GatewayNotUsable:
        text = tr("%1 is not an address a router can have; leave the cell empty or write 0.0.0.0 "
                  "for none.");
        break;
    case StaticAddressProblem::GatewayOutside:
        text = tr("%1 is not in the device's subnet %2.");
        break;
    case StaticAddressProblem::GatewayIsNetwork:
        text = tr("%1 is the network address of %2, not a router's.");
        break;
    case StaticAddressProblem::GatewayIsBroadcast:
        text = tr("%1 is the broadcast address of %2, not a router's.");
        break;
    }
    // Not every text names the subnet, and arg() warns of a missing %2.
    text.replace(QLatin1String("%2"), fromUtf8(e.detail));
    return text.arg(fromUtf8(e.cell));
}

// The rule a cell breaks, as the second half of "Row 3, column phone2: ...".
QString WorkSheetText::cellRule(const WorkSheetError& e)
{
    const QString cell = fromUtf8(e.cell);
    switch (e.rule) {
    case WorkSheetRule::LabelEmpty:
        return tr("every row needs a label, such as the shop or the box number.");
    case WorkSheetRule::LabelRepeated:
        return tr("the label \"%1\" is already used on row %2.").arg(cell).arg(e.otherRow);
    case WorkSheetRule::LabelControlCharacter:
        return tr("the label holds a line break or another control character.");
    case WorkSheetRule::LabelTooLong:
        return tr("the label is longer than %1 characters.").arg(kMaxLabelCharacters);
    case WorkSheetRule::PhoneCharacter:
        // Quotes detail, the one character refused, and not the cell: a full-width digit looks so
        // much like its ASCII form that the whole number would not show which one is meant.
        return tr("the character \"%1\" cannot be sent to the device: a phone number may hold "
                  "only half-width (ASCII) characters, such as digits, spaces, +, * and #.")
            .arg(fromUtf8(e.detail));
    case WorkSheetRule::PhoneLength:
        return tr("\"%1\" is not 10 characters long (pad a shorter number with spaces at the "
                  "end).")
            .arg(cell);
    case WorkSheetRule::PhoneLeadingZeroDropped:
        // A spreadsheet that takes 0912345678 for a number stores 912345678, which has 9 digits.
        // This has its own text because the advice under PhoneLength, to pad with spaces at the
        // end, would give a wrong number here.
        return tr("\"%1\" has 9 digits: the spreadsheet dropped the leading 0. Format the column "
                  "as Text and type the numbers again.")
            .arg(cell);
    case WorkSheetRule::PhoneExponent:
        // A long number in a cell not formatted as Text can be saved as, say, 8.86912E+11. The
        // digits left out are not in the file, hence the advice to type the numbers again.
        return tr("\"%1\" is a number in E notation: the spreadsheet took the phone number for a "
                  "number. Format the column as Text and type the numbers again.")
            .arg(cell);
    case WorkSheetRule::PhoneGap:
        return tr("empty, but a later phone number follows (a phone column the sheet does not have "
                  "takes the settings' number); fill the phone numbers from phone1 on without "
                  "gaps.");
    case WorkSheetRule::Mode:
        return tr("\"%1\" must be static or dhcp.").arg(cell);
    case WorkSheetRule::NotWithDhcp:
        return tr("\"%1\" is given, but the row's mode is dhcp; set the mode to static to give the "
                  "device an address.")
            .arg(cell);
    case WorkSheetRule::Address:
    case WorkSheetRule::Gateway:
        // One text serves both rules, as the column that inCell() puts in front tells the address
        // from the gateway.
        return tr("\"%1\" must be four numbers 0..255 joined by dots, such as 192.168.1.10.")
            .arg(cell);
    case WorkSheetRule::AddressMissing:
        return tr("a static row needs an address here: the settings the sheet builds on use "
                  "DHCP.");
    case WorkSheetRule::Prefix:
        // The range is written out in the sentence, unlike the label limit, which comes from a
        // constant. If the accepted range changes, this text and its translations must change with
        // it; the same goes for the seconds under ScreenOff.
        return tr("\"%1\" must be a whole number 8..30.").arg(cell);
    case WorkSheetRule::PrefixMissing:
        return tr("a static row needs a prefix length here: the settings the sheet builds on use "
                  "DHCP.");
    case WorkSheetRule::StaticAddress:
        // The rule alone does not choose the sentence here: addressProblem says which check on the
        // address or gateway failed.
        return addressRule(e);
    case WorkSheetRule::AddressRepeated:
        return tr("%1 is already given to the device on row %2; one address cannot go to two "
                  "devices.")
            .arg(cell)
            .arg(e.otherRow);
    case WorkSheetRule::AddressIsThisPc:
        // Depends on the PC in use, so it does not come from reading the file but from the check
        // made when rows are sent.
        return tr("%1 is this PC's own address, so no device can be given it from this PC. Skip "
                  "the row, or give it another address in the sheet.")
            .arg(cell);
    case WorkSheetRule::AddressIsFactory:
        return tr("%1 is the address every factory-fresh device starts with; a device given it "
                  "would be taken for the next new one.")
            .arg(cell);
    case WorkSheetRule::NoFreeAddress:
        return tr("the subnet %1 has no free address left for this row.").arg(fromUtf8(e.detail));
    case WorkSheetRule::TimeZoneShape:
        return tr("\"%1\" must be written +HH:MM or -HH:MM, such as +08:00 (format the column as "
                  "Text, so that the spreadsheet keeps the sign).")
            .arg(cell);
    case WorkSheetRule::TimeZoneNotOffered:
        return tr("%1 is not one of the time zones the window offers.").arg(cell);
    case WorkSheetRule::ScreenOff:
        return tr("\"%1\" must be a whole number of seconds 0..255.").arg(cell);
    // The rules that sheetRule() words end here. So does a rule added to neither switch: its text
    // would stop after "Row 3, column phone2: ", and because of the default no compiler would
    // point it out.
    default:
        break;
    }
    return {};
}

QString WorkSheetText::inCell(const WorkSheetError& e, const QString& rule)
{
    // The column and the rule go in with one arg() call, which replaces both markers in a single
    // pass. The rule often quotes the cell, and with a chained call a "%2" or "%3" typed there
    // could be taken for a marker.
    return tr("Row %1, column %2: %3").arg(e.row).arg(fromUtf8(e.column), rule);
}

// The rules about the file, its header or a row as a whole.
QString WorkSheetText::sheetRule(const WorkSheetError& e)
{
    // Each text returned here must be complete and not empty, since it gets no row and column in
    // front and an empty one means "not my rule" to workSheetErrorText(). Sentences that concern a
    // row therefore name it themselves.
    switch (e.rule) {
    case WorkSheetRule::TooLarge:
        // Whole-number division: a limit that is not a multiple of 1 MiB would be shown rounded
        // down, 1.5 MiB as 1.
        return tr("The file is larger than %1 MiB; a work sheet holds at most %2 devices.")
            .arg(kMaxWorkSheetBytes / (1024 * 1024))
            .arg(kMaxWorkSheetRows);
    case WorkSheetRule::NotUtf8:
        return tr("Row %1 is not UTF-8 text. Save the sheet as \"CSV UTF-8\" (in Excel: Save As, "
                  "CSV UTF-8).")
            .arg(e.row);
    case WorkSheetRule::Utf16:
        return tr("The file is UTF-16 text, as Excel saves \"Unicode Text\". Save the sheet as "
                  "\"CSV UTF-8\" (in Excel: Save As, CSV UTF-8).");
    case WorkSheetRule::TabSeparated:
        return tr("Row %1: the cells are separated by tabs, as Excel saves \"Text (Tab "
                  "delimited)\", not by commas. Save the sheet as \"CSV UTF-8\" (in Excel: Save "
                  "As, CSV UTF-8).")
            .arg(e.row);
    case WorkSheetRule::NoHeader:
        return tr("The file is empty. Its first row names the columns, such as "
                  "label,phone1,address.");
    case WorkSheetRule::UnclosedQuote:
        return tr("Row %1: a cell's opening quote is never closed.").arg(e.row);
    case WorkSheetRule::TooManyRows:
        return tr("Row %1: a work sheet holds at most %2 devices.")
            .arg(e.row)
            .arg(kMaxWorkSheetRows);
    case WorkSheetRule::NoRows:
        return tr("The sheet has its header row but no device.");
    case WorkSheetRule::UnknownColumn:
        // The unknown name comes in cell, as the header has it. The list of columns is part of the
        // sentence, so a new column has to be added here and in the translations.
        return tr("Row %1: a work sheet has no column \"%2\" (its columns are label, phone1 to "
                  "phone5, mode, address, prefix, gateway, timeZone and screenOffSeconds).")
            .arg(e.row)
            .arg(fromUtf8(e.cell));
    case WorkSheetRule::RepeatedColumn:
        return tr("Row %1: the column %2 appears more than once.")
            .arg(e.row)
            .arg(fromUtf8(e.column));
    case WorkSheetRule::NoLabelColumn:
        return tr("Row %1: the header has no label column; every row needs a label, such as the "
                  "shop or the box number.")
            .arg(e.row);
    case WorkSheetRule::ExtraCells:
        // The header has no name for this column, so detail says which one it is. Both texts go in
        // with one arg() call, which keeps any "%" marker in the cell as it was typed.
        return tr("Row %1 has a value in column %2, beyond the columns the header names: "
                  "\"%3\".")
            .arg(e.row)
            .arg(fromUtf8(e.detail), fromUtf8(e.cell));
    case WorkSheetRule::TextAfterQuote:
        return tr("Row %1: text after the closing quote of a cell: \"%2\".")
            .arg(e.row)
            .arg(fromUtf8(e.cell));
    // Rules about a single cell end here; the empty string sends workSheetErrorText() on to
    // cellRule().
    default:
        break;
    }
    return {};
}

QString WorkSheetText::fileError(const QString& fileName, PathKind kind, const QString& reason)
{
    switch (kind) {
    // Both kinds use the text with the system's reason at the end. readWorkSheetFile() passes
    // Missing for every failure to open or read, even if the file exists. For the kinds it refuses
    // before opening it passes an empty reason, so their sentences must do without one.
    case PathKind::Missing:
    case PathKind::RegularFile:
        break;
    case PathKind::Folder:
        return tr("%1 is a folder, not a work sheet.").arg(fileName);
    case PathKind::Fifo:
        return tr("%1 is a named pipe (FIFO), not a work sheet.").arg(fileName);
    case PathKind::Device:
        return tr("%1 is a device file, not a work sheet.").arg(fileName);
    case PathKind::SymbolicLink:
    case PathKind::Socket:
    case PathKind::Other:
        return tr("%1 is not a regular file, so it is not read as a work sheet.").arg(fileName);
    }
    return tr("Cannot read the work sheet %1.\nReason: %2").arg(fileName, reason);
}

} // namespace

QString workSheetFileErrorText(const QString& fileName, PathKind kind, const QString& reason)
{
    return WorkSheetText::fileError(fileName, kind, reason);
}

QString workSheetErrorText(const WorkSheetError& error)
{
    const QString sheet = WorkSheetText::sheetRule(error);
    // No rule is worded in both switches, so an empty answer from sheetRule() is enough to tell
    // the two groups apart.
    return sheet.isEmpty() ? WorkSheetText::inCell(error, WorkSheetText::cellRule(error)) : sheet;
}

QString workSheetErrorsText(const WorkSheetResult& result)
{
    QStringList lines;
    for (const WorkSheetError& error : result.errors)
        lines << workSheetErrorText(error);
    if (result.moreErrors > 0)
        lines << QCoreApplication::translate("WorkSheetText", "Errors not listed: %1.")
                     .arg(result.moreErrors);
    return lines.join(QLatin1Char('\n'));
}

QString workSheetRefusalText(const QString& fileName, const WorkSheetResult& result)
{
    // The last sentence is true only if the sheet is refused before any row goes out, so this text
    // does not suit an error that turns up while devices are being answered. File name and errors
    // go in with one arg() call, as both may hold a "%".
    return QCoreApplication::translate("WorkSheetText",
                                       "Cannot use the work sheet %1:\n%2\nNothing was sent.")
        .arg(fileName, workSheetErrorsText(result));
}

} // namespace quorvane
