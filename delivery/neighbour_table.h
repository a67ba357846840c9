#pragma once

#include "delivery/local_network.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace quorvane {

// The hardware (MAC) address this PC's neighbour table (its ARP cache) holds for a device, as
// "02:11:22:33:44:55": it is printed on the device's label, so it tells apart devices that
// announced from the same address. The entry is made when this PC sends the device its reply and
// hears the device's answer to the address lookup, so it may come a moment after the reply.
// Empty when there is no complete entry, and when the device is on none of thisPc's subnets: the
// entry for a device behind a router would be the router's. interfaceIndex, when not 0, is the
// interface the device was heard on.
QString NeighbourHardwareAddress(const QHostAddress& device, const QList<LocalAddress>& thisPc,
                                 int interfaceIndex = 0);

} // namespace quorvane
