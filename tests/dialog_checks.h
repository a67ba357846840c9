#pragma once

class QWidget;

// Every control of the dialog lies inside it, no two controls overlap (group boxes only frame
// others), and every label and button has room for its whole text.
void ExpectControlsFit(const QWidget& dialog);
