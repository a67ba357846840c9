#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvane {

// The window icon in the sizes title bars, task bars and window switchers draw it at (16 to 64
// pixels, up to twice the normal density), from the compiled-in resources, so each use picks a
// size made for it. Each size is decoded at once and sent to the window manager with the window;
// launchers take the large sizes from the installed icon theme (or the .ico on Windows).
QIcon appIcon();

// The 100 x 100 logo for a screen of the given pixel ratio, drawn from the 200-pixel picture on
// screens of a ratio above 1, where a plain QPixmap of ":/logo/logo.png" would be scaled up.
QPixmap logoPixmap(qreal devicePixelRatio);

} // namespace quorvane
