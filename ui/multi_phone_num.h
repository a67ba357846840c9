#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// "Load": a box to paste several phone numbers into, one per line. Only its Set button keeps the
// text; leaving it any other way leaves text() empty.
class CMultiPhoneNum : public QDialog {
    Q_OBJECT
public:
    explicit CMultiPhoneNum(QWidget* parent = nullptr);

    QString text() const { return m_text; }

private:
    void OnSet();

    QPlainTextEdit* m_edit = nullptr;
    QString m_text;
};
