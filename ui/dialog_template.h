#pragma once

#include <QWidget>

#include <cstddef>
#include <vector>

enum class ControlKind {
    Label,
    GroupBox,
    PushButton,
    DefaultButton,
    ComboBox,
    Edit,
    ReadOnlyEdit,
    MultiLineEdit,
    ListView,
    Ipv4Field,
    Picture,
    Icon,
};

// One control of a dialog template, placed in dialog units. id -1 and name nullptr mark a control
// the program never addresses; CONTROL_ID(IDC_X) gives both the id and its name, which becomes the
// control's object name.
#define CONTROL_ID(id) id, #id

struct ControlTemplate {
    int id;
    const char* name;
    ControlKind kind;
    const char* text; // UTF-8, nullptr for none
    int x, y, w, h;
};

struct DialogTemplate {
    const char* caption; // UTF-8
    int width, height;
    bool resizable; // a sizing border; controls stay where they are either way
    const ControlTemplate* controls;
    std::size_t count;
};

// The controls one template made, found by their ids.
class DialogControls {
public:
    DialogControls() = default;
    DialogControls(const DialogTemplate& layout, std::vector<QWidget*> widgets);

    // The control with this id; an id the template does not hold is a programming error.
    QWidget* find(int id) const;
    template <typename T> T* get(int id) const { return qobject_cast<T*>(find(id)); }

private:
    const DialogTemplate* m_layout = nullptr;
    std::vector<QWidget*> m_widgets; // in template order
};

// Creates the template's controls as children of dialog, in template order (which is also the tab
// order), and fixes the dialog's size. Dialog units are converted with the dialog font's average
// character size: a horizontal unit is a quarter of it, a vertical unit an eighth of its height.
// Texts that need more room than their template width are given it, so nothing clips. Controls
// with Han text draw it unhinted, which spares reading megabytes of the CJK font at start-up.
DialogControls BuildDialog(QWidget* dialog, const DialogTemplate& layout);

class QComboBox;

// Lets a drop-down list show its longest item whole. Some styles (Windows') open the list only as
// wide as the box and cut longer items to "GMT...:30".
void FitPopupToItems(QComboBox* combo);

// Widens a label or button to its text after the text changed (a language switch), never narrower.
void FitToText(QWidget* control);
