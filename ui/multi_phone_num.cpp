/*
 * Builds a paste box from a control table and, on Set, keeps its text unchecked. The caller reads
 * text() after exec() and does the splitting and refusing itself.
 */
#include "ui/multi_phone_num.h"

#include "ui/dialog_template.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <iterator>

namespace {

// Looked up among this dialog's controls only, so 1003 can also be IDC_LOAD in the main window.
enum ControlId { IDC_MULTI_SET = 1003, IDC_MULTI_TEXT = 1004 };

const char kPasteLabel[] = "Paste multiple line from NOTEPAD";

// Template 131. It has no default button: Enter in the text starts a new line.
const ControlTemplate kControls[] = {
    {CONTROL_ID(IDC_MULTI_TEXT), ControlKind::MultiLineEdit, nullptr, 7, 19, 303, 119},
    {CONTROL_ID(IDC_MULTI_SET), ControlKind::PushButton, "Set", 131, 145, 50, 14},
    {-1, nullptr, ControlKind::Label, kPasteLabel, 7, 7, 108, 8},
};

const DialogTemplate kTemplate = {"Load", 317, 174, false, kControls, std::size(kControls)};

} // namespace

CMultiPhoneNum::CMultiPhoneNum(QWidget* parent) : QDialog(parent)
{
    const DialogControls controls = BuildDialog(this, kTemplate);
    m_edit = controls.get<QPlainTextEdit>(IDC_MULTI_TEXT);
    m_edit->setAccessibleName(QString::fromUtf8(kPasteLabel)); // the label above it
    connect(controls.get<QPushButton>(IDC_MULTI_SET), &QPushButton::clicked, this,
            &CMultiPhoneNum::OnSet);
}

void CMultiPhoneNum::OnSet()
{
    // An empty box gives the same empty text as cancelling, so nothing is loaded.
    m_text = m_edit->toPlainText();
    accept();
}
