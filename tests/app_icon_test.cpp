#include "ui/app_icon.h"

#include "tests/qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// The resources live in the ui library; a program that links it finds them without further setup.
// Each picture compiled in is the one of that name in resources/, pixel for pixel: none is stale.
// Which sizes there are is the icon's and the logo's own tests' concern.
TEST(Resources, CompiledInPicturesAreTheSources)
{
    int found = 0;
    for (const char* folder : {"icons", "logo"}) {
        const QString prefix = QStringLiteral(":/") + QString::fromLatin1(folder);
        const QDir source(QStringLiteral(QUORVANE_SOURCE_DIR "/resources/") +
                          QString::fromLatin1(folder));
        for (QDirIterator it(prefix, QDir::Files); it.hasNext();) {
            const QString name = QFileInfo(it.next()).fileName();
            SCOPED_TRACE(name.toStdString());
            ++found;
            const QImage compiled(prefix + '/' + name);
            ASSERT_FALSE(compiled.isNull());
            EXPECT_EQ(compiled, QImage(source.filePath(name)));
        }
    }
    EXPECT_GE(found, 2) << "the icons and the logo are not compiled in";
}

TEST(appIcon, HoldsEverySize)
{
    const QIcon icon = appIcon();
    const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes)
        EXPECT_EQ(icon.pixmap(size, 1.0).size(), size);
}

TEST(logoPixmap, SharpOnDoubleDensityScreens)
{
    const struct {
        qreal ratio;
        int pixels;
    } screens[] = {{1.0, 100}, {1.5, 150}, {2.0, 200}};
    for (const auto& screen : screens) {
        const QPixmap logo = logoPixmap(screen.ratio);
        EXPECT_EQ(logo.size(), QSize(screen.pixels, screen.pixels)) << screen.ratio;
        EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(100, 100)) << screen.ratio;
    }
    // The 200-pixel picture itself, not the 100-pixel one scaled up.
    const auto pixels = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QImage drawn = logoPixmap(2.0).toImage();
    drawn.setDevicePixelRatio(1.0);
    EXPECT_EQ(pixels(drawn), pixels(QImage(QStringLiteral(":/logo/logo@2x.png"))));
}

} // namespace
