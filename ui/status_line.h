#pragma once

#include "ui/status_text.h"

#include <QLabel>

namespace quorvane {

// The line across the bottom of the main window that says what the window is doing. Its text can
// be selected and copied; screen readers are told when it changes, but not for every tick of the
// running time.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setStatus(const WaitStatus& status);
};

} // namespace quorvane
