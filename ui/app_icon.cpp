/*
 * Builds the program's pictures from compiled-in PNGs, anew on each call.
 */
#include "ui/app_icon.h"

#include "ui/load_png.h"

namespace quorvane {

QIcon appIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(loadPng(QStringLiteral(":/icons/quorvane-%1.png").arg(size)));
    return icon;
}

QPixmap logoPixmap(qreal devicePixelRatio)
{
    constexpr int kLogoSize = 100;
    QPixmap logo = loadPng(devicePixelRatio > 1.0 ? QStringLiteral(":/logo/logo@2x.png")
                                                  : QStringLiteral(":/logo/logo.png"));
    const int pixels = qRound(kLogoSize * devicePixelRatio);
    // At ratio 1.5 the 200-pixel picture is scaled down to 150; at 2 its width already matches.
    if (logo.width() != pixels)
        logo = logo.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set after scaling, so those 150 pixels still lay out as 100.
    logo.setDevicePixelRatio(devicePixelRatio);
    return logo;
}

} // namespace quorvane
