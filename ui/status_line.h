#pragma once

#include "ui/wait_status.h"

#include <QLabel>

class QScrollArea;

namespace quorvane {

// The line across the bottom of the main window that says what the window is doing. Its text can
// be selected and copied; screen readers are told when it changes, but not for every tick of the
// running time.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setStatus(const WaitStatus& status);

    // The line in an area of a fixed height, room for five lines: a longer status (several
    // adapters, a warning) scrolls there instead of pushing into the controls above it.
    static QScrollArea* InArea(StatusLine* line, QWidget* parent);
};

} // namespace quorvane
