#pragma once

#include "config/config_packet.h"
#include "delivery/local_network.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMetaType>
#include <QString>

#include <optional>

namespace quorvane {

// One device a run configured: a row of the session log.
struct ConfiguredDevice {
    QDateTime at; // local time, with its UTC offset
    QHostAddress device;
    QString interfaceName;  // the interface the announcement came in on; empty when unknown
    int interfaceIndex = 0; // the system's number for that interface; 0 when unknown
    // This PC's address in the device's network (on that interface when it is known); empty when
    // the device is on none of this PC's networks.
    std::optional<LocalAddress> via;
    ConfigRecord record;     // what was sent (mode, address/prefix/gateway, phone count)
    QString label;           // the work sheet row's; empty without a sheet
    QString hardwareAddress; // the device's MAC, "02:11:22:33:44:55"; empty when unknown
    int sheetRow = 0; // the work sheet row's number as the spreadsheet shows it; 0 without a sheet
    QString sheet;    // the work sheet's file name, without its folder; empty without a sheet
    // Its hardware address was looked for before the packet went out and could not be confirmed:
    // the record says so rather than name a MAC this PC is not sure of.
    bool hardwareNotConfirmed = false;
    // The packet went again to the device configured last, which announced again after its
    // hold-off (it had not got the first): same row, same address; the record is updated.
    bool resent = false;
};

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::ConfiguredDevice)
