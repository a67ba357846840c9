#include "tests/dialog_checks.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
std::string Describe(const QWidget* control)
{
    return (control->objectName() + " \"" + control->property("text").toString() + '"')
        .toStdString();
}
} // namespace

void ExpectControlsFit(const QWidget& dialog)
{
    QList<const QWidget*> controls;
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(&dialog))
            continue;
        EXPECT_TRUE(dialog.rect().contains(control->geometry())) << Describe(control);
        if (qobject_cast<const QLabel*>(control) || qobject_cast<const QPushButton*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width()) << Describe(control);
        }
        if (!qobject_cast<const QGroupBox*>(control))
            controls << control;
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << Describe(controls[i]) << " / " << Describe(controls[j]);
        }
    }
}
