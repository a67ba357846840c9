#pragma once

#include "provisioning/configured_device.h"

#include <QString>

#include <chrono>

namespace quorvane {

// A configured device's MAC: the one confirmed before its packet went out, else from this PC's
// neighbour table; empty when unknown, when it could not be confirmed, or when the device is on
// loopback or on none of this PC's subnets (the entry would be a router's).
QString hardwareAddressOf(const ConfiguredDevice& device);

// Whether this PC may still learn the device's MAC: it is on one of this PC's subnets, not on
// loopback, and it was not looked for before the packet went out. The entry comes a moment after
// the reply went out.
bool hardwareAddressMayCome(const ConfiguredDevice& device);

// What the records say of a device whose hardware address could not be confirmed, in English (the
// log, the command line); the window shows it translated.
inline constexpr const char* kHardwareNotConfirmed = "hardware address not confirmed";

// How long after the reply the front ends look for the entry before they leave it unknown.
inline constexpr std::chrono::milliseconds kHardwareAddressWait{1000};

} // namespace quorvane
