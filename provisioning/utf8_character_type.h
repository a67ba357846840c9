#pragma once

namespace quorvane {

// Makes the character type UTF-8 when the environment chooses another (LANG=C, env -i, cron, a
// reset sudo), before Qt starts: Qt needs UTF-8 and, since 6.8, switches to C.UTF-8 itself with a
// warning on standard error, which is part of the programs' interface. The other locale
// categories keep the user's settings (an LC_ALL is spread over them). Does nothing on Windows.
// Call it first thing in main.
void chooseUtf8CharacterType();

} // namespace quorvane
