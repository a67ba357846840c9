#include "provisioning/hardware_address.h"

#include "delivery/neighbour_table.h"

namespace quorvane {

bool HardwareAddressMayCome(const ConfiguredDevice& device)
{
    return device.via && !device.via->loopback && device.hardwareAddress.isEmpty() &&
           !device.hardwareNotConfirmed;
}

QString HardwareAddressOf(const ConfiguredDevice& device)
{
    if (!device.hardwareAddress.isEmpty())
        return device.hardwareAddress;
    if (!HardwareAddressMayCome(device))
        return {};
    return NeighbourHardwareAddress(device.device, {*device.via}, device.interfaceIndex);
}

} // namespace quorvane
