/*
 * Renders the same group box once with GroupFrameStyle and once with Qt's Fusion style and
 * requires identical images.
 */
#include "ui/group_frame_style.h"

#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage Drawn(QStyle* style, const QString& title, bool checkable)
{
    QGroupBox box(title);
    // setStyle() does not take ownership, so the caller's style must outlive the box.
    box.setStyle(style);
    box.setCheckable(checkable);
    box.resize(160, 90);
    return box.grab().toImage();
}

// The frames look exactly as Fusion draws them, with and without a title line.
TEST(GroupFrameStyle, DrawsGroupBoxesAsFusionDoes)
{
    GroupFrameStyle ours;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    // An empty title with a check box still needs a title line, so it is a case of its own.
    const struct {
        const char* title;
        bool checkable;
    } boxes[] = {{"Network", false}, {"", false}, {"", true}, {"網路", false}};
    for (const auto& box : boxes) {
        const QString title = QString::fromUtf8(box.title);
        const QImage expected = Drawn(fusion.get(), title, box.checkable);
        EXPECT_TRUE(Drawn(&ours, title, box.checkable) == expected)
            << box.title << (box.checkable ? " checkable" : "");
    }
}

} // namespace
