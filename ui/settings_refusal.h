#pragma once

#include "config/form_conversion.h"

#include <QString>

namespace quorvane {

// Why the window's settings cannot be taken, naming the phone row's problem or the address field;
// empty when result holds settings. In the interface language.
QString settingsRefusal(const FormResult& result, const Ipv4Octets& address, int prefix,
                        const Ipv4Octets& gateway);

} // namespace quorvane
