#pragma once

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

// Every control lies inside its dialog and every label has room for its whole text.
inline void ExpectControlsInsideAndLabelsUncut(const QWidget& dialog)
{
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(dialog.rect().contains(control->geometry()))
            << control->objectName().toStdString();
        if (qobject_cast<const QLabel*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width())
                << control->objectName().toStdString();
        }
    }
}
