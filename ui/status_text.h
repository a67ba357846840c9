#pragma once

#include "provisioning/wait_status.h"

#include <QString>

namespace quorvane {

// The status line's text in the interface language, one item a line. withElapsed false leaves the
// running time out, for the text screen readers announce, which must not change every second.
QString statusText(const WaitStatus& status, bool withElapsed = true);

} // namespace quorvane
