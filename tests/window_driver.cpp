/*
 * Turns the main window into plain text that tests can compare, and finds menu entries by their
 * wording. visibleState() writes one line per property of each known control, so two snapshots
 * taken around an action can be compared as lists, and a differing line names the control and
 * property that changed. It only reads from the window.
 */
#include "tests/window_driver.h"

#include <QCheckBox>
#include <QHeaderView>

using namespace quorvane;

// Each cell of the column must hold an item: item() returns null for a cell that was never filled,
// and its text is read directly.
QStringList columnTexts(const QTableWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << list->item(row, column)->text();
    return texts;
}

QAction* MainWindowTest::menuEntry(const QString& text)
{
    // findChildren() searches recursively, so actions owned by the menus under the bar are found
    // too. The first match wins.
    for (QAction* action : m_window->findChild<QMenuBar*>()->findChildren<QAction*>()) {
        // The mnemonic marker is removed from a copy, so callers pass the text without it: "關於
        // Quorvane(&A)…" is found as "關於 Quorvane(A)…".
        if (QString(action->text()).remove('&') == text)
            return action;
    }
    // ADD_FAILURE() records the failure but lets the test run on, so the caller receives the null
    // pointer.
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    return nullptr;
}

QStringList MainWindowTest::visibleState()
{
    QStringList lines{QStringLiteral("window title=") + m_window->windowTitle()};
    // The controls in the window's known order (also the tab order of its inputs), then those
    // below them.
    QList<QWidget*> controls;
    for (const char* name : kControlOrder)
        controls << get(name);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        const auto add = [&](const QString& property, const QString& value) {
            lines << name + ' ' + property + '=' + value;
        };
        add("enabled", control->isEnabled() ? "yes" : "no");
        // A control of a type not listed in this chain contributes only its enabled line; a new
        // kind of control needs a branch here before changes to its content show up in a
        // comparison.
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            add("text", check->text());
            add("checked", check->isChecked() ? "yes" : "no");
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            add("text", label->text());
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            add("text", button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            add("text", group->title());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            add("text", edit->text());
        } else if (auto* field = qobject_cast<Ipv4Field*>(control)) {
            add("text", field->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // All entries are recorded besides the current one, so a list that was refilled or
            // translated shows even if the selection looks the same.
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            add("items", items.join('|'));
            add("current", combo->currentText());
        } else if (auto* list = qobject_cast<QTableWidget*>(control)) {
            const QHeaderView* header = list->horizontalHeader();
            add("header alignment", QString::number(header->defaultAlignment().toInt()));
            for (int column = 0; column < list->columnCount(); ++column) {
                const QString n = QString::number(column);
                // Like the cells, each column needs a header item, since horizontalHeaderItem()
                // returns null where none was set.
                const QTableWidgetItem* item = list->horizontalHeaderItem(column);
                add("header" + n, item->text());
                add("header" + n + " alignment", item->data(Qt::TextAlignmentRole).toString());
                add("column" + n + " width", QString::number(list->columnWidth(column)));
                add("column" + n, columnTexts(list, column).join('|'));
            }
            QStringList selected;
            // selectedRows() counts a row only when all of it is selected.
            for (const QModelIndex& row : list->selectionModel()->selectedRows())
                selected << QString::number(row.row());
            add("selected rows", selected.join('|'));
            // Kept apart from the selection, because the current row can differ from the selected
            // ones; it is -1 when there is none.
            add("current row", QString::number(list->currentRow()));
        }
    }
    return lines;
}
