#pragma once

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quorvane {

// The phone group: the list of five numbers, how many of them are sent, and the row editor below
// the list (the row's number, its phone number and Set). The row the edits show and Set writes is
// the list's current row. Load multiple fills the first rows from pasted lines.
class PhoneListEditor : public QGroupBox {
    Q_OBJECT
public:
    explicit PhoneListEditor(QWidget* parent = nullptr);

    // How many rows are sent, and every row's text, top to bottom.
    int count() const;
    QStringList numbers() const;
    // Shows these numbers in the first rows, counted; the rows after them are emptied.
    void setNumbers(const QStringList& numbers);
    // Shows these rows as they are, the first count of them counted.
    void setNumbers(const QStringList& rows, int count);
    // While sending, the count, Load and Set are locked; the list and the edits stay usable.
    void setLocked(bool locked);
    void retranslate();

    // The group's inputs in the keyboard's order, the list first and Set last. The window's path
    // enters at the first; chainTabOrder() puts them all, in that order, after previous and
    // returns the last.
    QWidget* firstInput() const;
    QWidget* lastInput() const;
    QWidget* chainTabOrder(QWidget* previous);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCountActivated();
    void onRowChosen(int row);
    void onSetClicked();
    void onLoadClicked();
    void notifyRows(const QItemSelection& rows);
    void selectCurrentRow();
    void fitColumns();

    // Made in this order, which is also the order of the keyboard's path through the inputs.
    QTableWidget* m_list;
    QLabel* m_countLabel;
    QComboBox* m_count;
    QPushButton* m_load;
    QLabel* m_rowNoLabel;
    QLineEdit* m_rowNo;
    QLabel* m_phoneLabel;
    QLineEdit* m_phone;
    QPushButton* m_set;
};

} // namespace quorvane
