#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon in every size it is drawn at (16 to 256 pixels), from the compiled-in
// resources, so each use picks a size made for it instead of a scaled one.
QIcon AppIcon();

// The 100 x 100 logo for a screen of the given pixel ratio, drawn from the 200-pixel picture on
// screens of a ratio above 1, where a plain QPixmap of ":/logo/logo.png" would be scaled up.
QPixmap LogoPixmap(qreal devicePixelRatio);
