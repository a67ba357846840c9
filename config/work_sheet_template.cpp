#include "config/work_sheet_template.h"

#include "config/csv.h"
#include "config/ipv4.h"
#include "config/time_zones.h"
#include "config/utf8.h"

#include <vector>

namespace quorvane {

namespace {

// The example row's cell in column, as the sheet reader takes it back.
std::string cell(const Profile& p, WorkSheetColumn column, std::string_view label)
{
    const bool isStatic = p.mode == AddressMode::Static;
    switch (column) {
    case WorkSheetColumn::Label:
        return std::string(label);
    case WorkSheetColumn::Phone1:
    case WorkSheetColumn::Phone2:
    case WorkSheetColumn::Phone3:
    case WorkSheetColumn::Phone4:
    case WorkSheetColumn::Phone5: {
        const auto index = static_cast<std::size_t>(static_cast<int>(column) -
                                                    static_cast<int>(WorkSheetColumn::Phone1));
        return index < p.phones.size() ? p.phones[index] : std::string();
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
    std::vector<std::string> header;
    std::vector<std::string> row;
    for (const WorkSheetColumn column : kWorkSheetTemplateColumns) {
        header.emplace_back(workSheetColumnName(column));
        row.push_back(cell(example, column, label));
    }
    // The byte order mark makes Excel read the file as UTF-8. The sheet is input, read back by
    // this program: a time zone such as +08:00 or a number starting with + is taken only as
    // written, so no cell is guarded.
    return std::string(kUtf8ByteOrderMark) + csvLine(header, CsvGuard::None) +
           csvLine(row, CsvGuard::None);
}

} // namespace quorvane
