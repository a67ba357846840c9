#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The Fusion style, with group box frames drawn from Fusion's own frame picture decoded by
// PngResource. Fusion itself loads that picture the general way, which loads every image-format
// plugin just to draw a frame. Everything else is Fusion's.
class GroupFrameStyle : public QProxyStyle {
public:
    GroupFrameStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    QPixmap m_frame;
};
