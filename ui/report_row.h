#pragma once

#include "provisioning/configured_device.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvane {

// One device as the report lists it.
struct ReportRow {
    int sheetRow = 0; // the work sheet's row as the spreadsheet numbers it; 0 without a sheet
    QString label;
    bool dhcp = false;
    QString address; // given: "192.168.1.101/24"; with DHCP the one the device announced from
    QString gateway; // the given gateway; empty with DHCP
    QString hardwareAddress;
    QDateTime at;
    QStringList phones;

    // The row of a device the session log holds: all the report knows of ConfiguredDevice.
    static ReportRow from(const ConfiguredDevice& device);
};

} // namespace quorvane
