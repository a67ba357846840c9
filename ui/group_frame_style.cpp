/*
 * Wraps Fusion and takes over one primitive, the group box frame, painting it from a picture
 * loaded once in the constructor.
 */
#include "ui/group_frame_style.h"

#include "ui/app_icon.h"

#include <QGroupBox>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

GroupFrameStyle::GroupFrameStyle()
    : QProxyStyle(QStringLiteral("fusion")),
      m_frame(PngResource(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                         "fusion_groupbox.png")))
{}

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    // Without the picture, Fusion draws the frame itself.
    if (element != PE_FrameGroupBox || m_frame.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Where Fusion puts the frame: below the title line, if there is one.
    constexpr int kTopMargin = 3;
    int top = kTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    // With a 13-pixel indicator and 16-pixel text, the frame starts 3 + 16 = 19 pixels down. A
    // widget that is no QGroupBox counts as titled.
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), m_frame);
}
