#pragma once

#include "config/profile.h"
#include "config/work_sheet.h"

#include <array>
#include <string>
#include <string_view>

namespace quorvane {

// Every column a work sheet may have, in the order the user guide explains them and a new sheet
// holds them: the label, the phone numbers, the network, then the time zone and the screen.
constexpr std::array<WorkSheetColumn, 12> kWorkSheetTemplateColumns = {
    WorkSheetColumn::Label,   WorkSheetColumn::Phone1,   WorkSheetColumn::Phone2,
    WorkSheetColumn::Phone3,  WorkSheetColumn::Phone4,   WorkSheetColumn::Phone5,
    WorkSheetColumn::Mode,    WorkSheetColumn::Address,  WorkSheetColumn::Prefix,
    WorkSheetColumn::Gateway, WorkSheetColumn::TimeZone, WorkSheetColumn::ScreenOffSeconds};

// A new work sheet as Excel's "CSV UTF-8" saves one, so that Excel keeps Han text: a byte order
// mark, the header of every column, and one row, labelled label, that holds example's values
// (the network cells empty with DHCP, the phone cells beyond its numbers empty), written by csvLine
// without the formula guard. Lines end in CR LF.
std::string workSheetTemplate(const Profile& example, std::string_view label);

} // namespace quorvane
