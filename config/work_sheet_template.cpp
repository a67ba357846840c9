#include "config/work_sheet_template.h"

#include "config/ipv4.h"
#include "config/time_zones.h"
#include "config/utf8.h"

namespace quorvane {

namespace {

std::string csvCell(std::string_view text)
{
    if (text.find_first_of(",;\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string cell(const Profile& p, WorkSheetColumn column, std::string_view label)
{
    const bool isStatic = p.mode == AddressMode::Static;
    switch (column) {
    case WorkSheetColumn::Label:
        return csvCell(label);
    case WorkSheetColumn::Phone1:
    case WorkSheetColumn::Phone2:
    case WorkSheetColumn::Phone3:
    case WorkSheetColumn::Phone4:
    case WorkSheetColumn::Phone5: {
        const auto index = static_cast<std::size_t>(static_cast<int>(column) -
                                                    static_cast<int>(WorkSheetColumn::Phone1));
        return index < p.phones.size() ? csvCell(p.phones[index]) : std::string();
    }
    case WorkSheetColumn::Mode:
        return isStatic ? "static" : "dhcp";
    case WorkSheetColumn::Address:
        return isStatic ? dottedQuad(p.address) : std::string();
    case WorkSheetColumn::Prefix:
        return isStatic ? std::to_string(p.prefix) : std::string();
    case WorkSheetColumn::Gateway:
        return isStatic ? dottedQuad(p.gateway) : std::string();
    case WorkSheetColumn::TimeZone:
        return timeZoneProfileText(p.timeZoneMinutes);
    case WorkSheetColumn::ScreenOffSeconds:
        return std::to_string(p.screenOffSeconds);
    }
    return std::string();
}

} // namespace

std::string workSheetTemplate(const Profile& example, std::string_view label)
{
    // The byte-order mark makes Excel read the file as UTF-8. The cells are the program's own (no
    // separator or quote in them), so none is quoted, and none is guarded with a ' as a log's cells
    // are: the sheet reader takes a time zone such as +08:00 only as written.
    std::string header(kUtf8ByteOrderMark);
    std::string row;
    for (std::size_t i = 0; i < kWorkSheetTemplateColumns.size(); ++i) {
        const WorkSheetColumn column = kWorkSheetTemplateColumns[i];
        const char* separator = i == 0 ? "" : ",";
        header += separator + std::string(workSheetColumnName(column));
        row += separator + cell(example, column, label);
    }
    return header + "\r\n" + row + "\r\n";
}

} // namespace quorvane
