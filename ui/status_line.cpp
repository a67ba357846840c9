/*
 * Shows a WaitStatus as selectable label text and tells accessibility clients when the version
 * without the running time differs from the one last announced.
 */
#include "ui/status_line.h"

#include "ui/object_names.h"

#include <QAccessible>

namespace quorvane {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QLatin1String(ObjectNames::kStatusLine));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // File and adapter names go into this text, so markup characters in them must appear as
    // written rather than be rendered.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContentsMargins(2, 2, 2, 2);
}

void StatusLine::setStatus(const WaitStatus& status)
{
    setText(statusText(status));
    // The accessible name is what readers announce; changing it tells them.
    const QString spoken = statusText(status, false);
    if (accessibleName() == spoken)
        return;
    setAccessibleName(spoken);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace quorvane
