#include "ui/status_line.h"

#include <QAccessible>
#include <QScrollArea>

namespace quorvane {

namespace {
// Room for a status while waiting (the headline, the PC's addresses, the last device and the hint
// over two lines); a longer one scrolls. The window keeps its height while waiting, and fits a
// laptop screen at 150 %.
constexpr int kLines = 5;
} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusLine"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContentsMargins(2, 2, 2, 2);
}

QScrollArea* StatusLine::InArea(StatusLine* line, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("statusArea"));
    area->setFrameShape(QFrame::StyledPanel);
    area->setFrameShadow(QFrame::Sunken);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);    // the line wraps at the area's width
    area->setFocusPolicy(Qt::NoFocus); // the line itself takes the focus for selecting
    area->setWidget(line);
    area->setFixedHeight(kLines * line->fontMetrics().lineSpacing() + 2 * area->frameWidth() + 4);
    return area;
}

void StatusLine::setStatus(const WaitStatus& status)
{
    setText(StatusText(status));
    // The accessible name is what readers announce; changing it tells them.
    const QString spoken = StatusText(status, false);
    if (accessibleName() == spoken)
        return;
    setAccessibleName(spoken);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace quorvane
