#pragma once

namespace quorvane {

// The program's name as the user sees it: message-box captions and the About box.
inline constexpr char kAppTitle[] = "Quorvane";

} // namespace quorvane
