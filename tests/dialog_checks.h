#pragma once

class QWidget;

// Every control of the window lies inside the widget that holds it, no two controls side by side
// overlap (the controls of a group box lie inside it), and every label, button and check box has
// room for its whole text, across and down. Group boxes and plain container widgets are looked
// into; other widgets are taken as one control.
void expectControlsFit(const QWidget& window);
