// Arbitrary work sheets: a refusal names at most the first errors and keeps no rows; an accepted
// sheet holds only settings a settings file could hold, each label and static address once, rows
// numbered from 2 on in the file's order.
#include "config/next_device_address.h"
#include "config/work_sheet.h"

#include <cstdlib>
#include <set>
#include <string_view>

using namespace quorvane;

namespace {

Profile base(bool dhcp)
{
    Profile p;
    p.phones = {"0911111111", "0922222222"};
    if (!dhcp) {
        p.mode = AddressMode::Static;
        p.address = {192, 168, 1, 10};
        p.prefix = 24;
        p.gateway = {192, 168, 1, 1};
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the base the sheet builds on: a static one or a DHCP one.
    if (size == 0)
        return 0;
    const bool dhcp = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const WorkSheetResult result = parseWorkSheet(bytes, base(dhcp));
    if (result.errors.size() > kMaxWorkSheetErrors)
        std::abort();
    if (!result.accepted()) {
        if (!result.rows.empty())
            std::abort();
        return 0;
    }
    if (result.moreErrors != 0 || result.rows.empty() || result.rows.size() > kMaxWorkSheetRows)
        std::abort();
    std::set<std::string> labels;
    std::set<Ipv4Octets> addresses;
    int lastRow = 1;
    for (const WorkSheetRow& row : result.rows) {
        if (row.row <= lastRow || row.row > kMaxSpreadsheetRow)
            std::abort();
        lastRow = row.row;
        const Profile& p = row.profile;
        if (row.label.empty() || !labels.insert(row.label).second || !checkProfile(p).empty())
            std::abort();
        if (p.mode == AddressMode::Static &&
            (!addresses.insert(p.address).second || p.address == kFactoryDeviceAddress))
            std::abort();
        const ConfigPacket packet = encodeConfigPacket(toConfigRecord(p));
        if (!decodeConfigPacket(packet.data(), packet.size()).record)
            std::abort();
    }
    return 0;
}
