/*
 * Turns a table of controls measured in dialog units into Qt widgets at computed positions, with
 * no layout manager. BuildDialog measures the dialog's font, then creates, names, places and
 * widens the controls in one pass, linking the tab stops as it goes. The DialogControls it returns
 * pairs template rows with widgets by index, so that callers can look them up by id. It keeps a
 * pointer to the template, which must outlive it.
 */
#include "ui/dialog_template.h"

#include "ui/ipv4_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Kept fractional, so that rounding happens once per measure, in Px.
struct BaseUnits {
    double x, y;
};

BaseUnits DialogBaseUnits(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The mean advance of the 52 letters stands for the character width.
    return {metrics.horizontalAdvance(alphabet) / alphabet.size(), metrics.height()};
}

int Px(int units, double base, int divisor)
{
    // With a base width of 7.5, 50 horizontal units give 50 * 7.5 / 4 = 93.75, so 94 pixels.
    return static_cast<int>(std::lround(units * base / divisor));
}

QWidget* CreateControl(const ControlTemplate& c, QWidget* parent)
{
    const QString text = c.text ? QString::fromUtf8(c.text) : QString();
    switch (c.kind) {
    case ControlKind::Label:
        return new QLabel(text, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, parent);
        // In a dialog, a focused auto-default button takes over Enter. Turned off, Enter stays
        // with the template's DefaultButton.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(c.kind == ControlKind::ReadOnlyEdit);
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(parent);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Otherwise Tab would insert a tab character and the keyboard focus could not leave by it.
        edit->setTabChangesFocus(true);
        return edit;
    }
    case ControlKind::ListView: {
        auto* list = new QTableWidget(parent);
        list->verticalHeader()->hide();
        list->setShowGrid(true);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setWordWrap(false);
        // Like a report-style list: Tab leaves it, the header only labels, rows fit their text.
        list->setTabKeyNavigation(false);
        list->horizontalHeader()->setHighlightSections(false);
        list->horizontalHeader()->setSectionsClickable(false);
        // The style's own minimum would otherwise override narrower columns, and below it the row
        // height.
        list->horizontalHeader()->setMinimumSectionSize(0);
        list->verticalHeader()->setMinimumSectionSize(0);
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
        return list;
    }
    case ControlKind::Ipv4Field:
        return new Ipv4Field(parent);
    case ControlKind::Picture:
    case ControlKind::Icon:
        return new QLabel(parent);
    }
    // Every ControlKind returns above. With no default label, compilers can warn when a new kind
    // is not handled.
    return nullptr;
}

// Han text is drawn unhinted. To hint it, FreeType's auto-hinter would first trace about a hundred
// sample ideographs of the CJK font, megabytes of outlines, for little gain at dialog sizes.
void SkipHanHinting(QWidget* control, const QString& text)
{
    const auto han = [](QChar ch) {
        return ch.script() == QChar::Script_Han;
    };
    if (!std::any_of(text.begin(), text.end(), han))
        return;
    QFont font = control->font();
    font.setHintingPreference(QFont::PreferNoHinting);
    control->setFont(font);
}

bool HoldsText(const QWidget* control)
{
    // Picture and Icon controls are QLabels as well, so they pass this test too.
    return qobject_cast<const QLabel*>(control) || qobject_cast<const QPushButton*>(control);
}

// Labels, pictures and group boxes take no keyboard focus; everything else is a tab stop.
bool IsTabStop(ControlKind kind)
{
    return kind != ControlKind::Label && kind != ControlKind::GroupBox &&
           kind != ControlKind::Picture && kind != ControlKind::Icon;
}

} // namespace

// Needs one widget per template row, in the same order, because find uses one index for both.
DialogControls::DialogControls(const DialogTemplate& layout, std::vector<QWidget*> widgets)
    : m_layout(&layout), m_widgets(std::move(widgets))
{}

QWidget* DialogControls::find(int id) const
{
    // The first match wins. A default-constructed object has no template, so any lookup in it ends
    // in qFatal, which does not return.
    for (std::size_t i = 0; m_layout && i < m_layout->count; ++i) {
        if (m_layout->controls[i].id == id)
            return m_widgets[i];
    }
    qFatal("dialog template has no control %d", id);
}

DialogControls BuildDialog(QWidget* dialog, const DialogTemplate& layout)
{
    dialog->setWindowTitle(QString::fromUtf8(layout.caption));
    // Measured once, before any control exists: a font meant for the dialog must be set before
    // BuildDialog, and a later font change does not move the controls.
    const BaseUnits base = DialogBaseUnits(dialog->font());
    std::vector<QWidget*> controls;
    QWidget* previousStop = nullptr;
    for (std::size_t i = 0; i < layout.count; ++i) {
        const ControlTemplate& c = layout.controls[i];
        QWidget* control = CreateControl(c, dialog);
        // Comes before FitToText, whose size hint is measured with the control's font.
        SkipHanHinting(control, QString::fromUtf8(c.text));
        if (c.name)
            control->setObjectName(QString::fromLatin1(c.name));
        int height = Px(c.h, base.y, 8);
        // A drop-down's template height is its open list; closed it is as tall as its font needs.
        if (c.kind == ControlKind::ComboBox)
            height = control->sizeHint().height();
        control->setGeometry(Px(c.x, base.x, 4), Px(c.y, base.y, 8), Px(c.w, base.x, 4), height);
        FitToText(control);
        if (IsTabStop(c.kind)) {
            // Links each stop to the one before it, passing over labels and frames. Both are
            // already children of the same dialog, as setTabOrder needs them in one window.
            if (previousStop)
                QWidget::setTabOrder(previousStop, control);
            previousStop = control;
        } else {
            control->setFocusPolicy(Qt::NoFocus);
        }
        controls.push_back(control);
    }
    // Later controls are drawn over earlier ones; group boxes go to the back so they only frame.
    for (QWidget* control : controls) {
        if (qobject_cast<QGroupBox*>(control))
            control->lower();
    }
    const QSize size(Px(layout.width, base.x, 4), Px(layout.height, base.y, 8));
    if (layout.resizable)
        dialog->resize(size);
    else
        dialog->setFixedSize(size);
    return DialogControls(layout, std::move(controls));
}

void FitToText(QWidget* control)
{
    if (!HoldsText(control))
        return;
    const int needed = control->sizeHint().width();
    // The left edge stays and neighbours do not move, so a text that may grow needs free room to
    // its right in the template.
    if (needed > control->width())
        control->resize(needed, control->height());
}

void FitPopupToItems(QComboBox* combo)
{
    QAbstractItemView* list = combo->view();
    // A 120-pixel item with a 16-pixel scroll bar and a 1-pixel frame gives 120 + 16 + 2 = 138.
    // The scroll bar is counted even if the list is short. The width is not updated later, so call
    // this again after the items change.
    list->setMinimumWidth(list->sizeHintForColumn(0) +
                          list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth());
}
