#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace quorvane {

// "Load": a box to paste several phone numbers into, one per line. Set takes the lines only when
// every one can be loaded; otherwise it says why and keeps the text for the user to mend.
// Leaving any other way loads nothing.
class LoadNumbersDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoadNumbersDialog(QWidget* parent = nullptr);

    // The text Set took, and its lines as the list's fields (both empty until Set took them).
    QString text() const { return m_text; }
    QStringList numbers() const { return m_numbers; }

private:
    void onSetClicked();

    QPlainTextEdit* m_edit;
    QString m_text;
    QStringList m_numbers;
};

} // namespace quorvane
