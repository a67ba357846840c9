/*
 * Checks the layout of a window by walking its widget tree. For each visible child,
 * expectChildrenFit() tests the position inside the parent and the room for text, descends into
 * containers, and then compares the siblings in pairs. Failures name the widgets through
 * describe() and do not stop the walk.
 */
#include "tests/dialog_checks.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

std::string describe(const QWidget* control)
{
    // A widget without a text property gives an empty string here; a group box keeps its caption
    // in title() instead.
    QString text = control->property("text").toString();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        text = group->title();
    return (control->objectName() + " \"" + text + '"').toStdString();
}

bool isContainer(const QWidget* widget)
{
    // The meta-object comparison matches plain QWidget only. A cast would accept every widget, and
    // the inner parts of compound controls would then be checked too.
    return widget->metaObject() == &QWidget::staticMetaObject ||
           qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QDialog*>(widget);
}

void expectTextFits(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (!label && !qobject_cast<const QAbstractButton*>(control))
        return;
    // A wrapping label can trade width for height, so its size hint is no minimum.
    if (label && (label->wordWrap() || label->text().isEmpty()))
        return;
    const QSize needed = control->sizeHint();
    EXPECT_GE(control->width(), needed.width()) << describe(control);
    EXPECT_GE(control->height(), needed.height()) << describe(control);
}

void expectChildrenFit(const QWidget& parent, const QWidget& window)
{
    QList<const QWidget*> controls;
    for (const QWidget* control : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo() also works while the window itself has not been shown.
        if (control->isWindow() || !control->isVisibleTo(&window))
            continue;
        EXPECT_TRUE(parent.rect().contains(control->geometry()))
            << describe(control) << " in " << describe(&parent);
        expectTextFits(control);
        controls << control;
        if (isContainer(control))
            expectChildrenFit(*control, window);
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            // Siblings share their parent's coordinates, so the rectangles compare directly.
            // Controls that merely touch do not intersect.
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << describe(controls[i]) << " / " << describe(controls[j]);
        }
    }
}

} // namespace

void expectControlsFit(const QWidget& window)
{
    expectChildrenFit(window, window);
}
