#include "ui/app_icon.h"

#include "tests/qt_printers.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// The resources live in the ui library; a program that links it finds them without further setup.
TEST(Resources, EveryImageIsCompiledIn)
{
    const struct {
        const char* path;
        int size;
    } images[] = {
        {":/icons/quorvane-16.png", 16}, {":/icons/quorvane-24.png", 24},
        {":/icons/quorvane-32.png", 32}, {":/icons/quorvane-48.png", 48},
        {":/icons/quorvane-64.png", 64}, {":/logo/logo.png", 100},
        {":/logo/logo@2x.png", 200},
    };
    for (const auto& image : images)
        EXPECT_EQ(QImage(QString::fromLatin1(image.path)).size(), QSize(image.size, image.size))
            << image.path;
}

TEST(AppIcon, HoldsEverySize)
{
    const QIcon icon = AppIcon();
    const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes)
        EXPECT_EQ(icon.pixmap(size, 1.0).size(), size);
}

TEST(LogoPixmap, SharpOnDoubleDensityScreens)
{
    const struct {
        qreal ratio;
        int pixels;
    } screens[] = {{1.0, 100}, {1.5, 150}, {2.0, 200}};
    for (const auto& screen : screens) {
        const QPixmap logo = LogoPixmap(screen.ratio);
        EXPECT_EQ(logo.size(), QSize(screen.pixels, screen.pixels)) << screen.ratio;
        EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(100, 100)) << screen.ratio;
    }
    // The 200-pixel picture itself, not the 100-pixel one scaled up.
    const auto pixels = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QImage drawn = LogoPixmap(2.0).toImage();
    drawn.setDevicePixelRatio(1.0);
    EXPECT_EQ(pixels(drawn), pixels(QImage(QStringLiteral(":/logo/logo@2x.png"))));
}

} // namespace
