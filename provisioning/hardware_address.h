#pragma once

#include "provisioning/configured_device.h"

#include <QString>

#include <chrono>

namespace quorvane {

// A configured device's MAC from this PC's neighbour table; empty when unknown, or when the device
// is on loopback or on none of this PC's subnets (the entry would be a router's).
QString HardwareAddressOf(const ConfiguredDevice& device);

// Whether this PC can learn the device's MAC at all: it is on one of this PC's subnets, and not on
// loopback. The entry comes a moment after the reply went out.
bool HardwareAddressMayCome(const ConfiguredDevice& device);

// How long after the reply the front ends look for the entry before they leave it unknown.
inline constexpr std::chrono::milliseconds kHardwareAddressWait{1000};

} // namespace quorvane
