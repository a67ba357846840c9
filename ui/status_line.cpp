#include "ui/status_line.h"

#include <QAccessible>

namespace {
// Room for the longest status (waiting, the PC's addresses, ignored datagrams, the last device
// and the hint wrapped over two lines), so the window does not change its height while waiting.
constexpr int kLines = 6;
} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusLine"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setMinimumHeight(kLines * fontMetrics().lineSpacing() + 2 * frameWidth() + 4);
}

void StatusLine::setStatus(const WaitStatus& status, Language language)
{
    setText(StatusText(status, language));
    // The accessible name is what readers announce; changing it tells them.
    const QString spoken = StatusText(status, language, false);
    if (accessibleName() == spoken)
        return;
    setAccessibleName(spoken);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
