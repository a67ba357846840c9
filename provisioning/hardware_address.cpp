#include "provisioning/hardware_address.h"

#include "delivery/neighbour_table.h"

namespace quorvane {

bool hardwareAddressMayCome(const ConfiguredDevice& device)
{
    return device.via && !device.via->loopback && device.hardwareAddress.isEmpty() &&
           !device.hardwareNotConfirmed;
}

QString hardwareAddressOf(const ConfiguredDevice& device)
{
    if (!device.hardwareAddress.isEmpty())
        return device.hardwareAddress;
    if (!hardwareAddressMayCome(device))
        return {};
    return neighbourHardwareAddress(device.device, {*device.via}, device.interfaceIndex);
}

} // namespace quorvane
