#include "ui/load_numbers_dialog.h"

#include "ui/messages.h"
#include "ui/object_names.h"
#include "ui/phone_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

namespace {
// The dialog's texts stay English in both languages, as users know them.
const char kPasteLabel[] = "Paste multiple line from NOTEPAD";
} // namespace

LoadNumbersDialog::LoadNumbersDialog(QWidget* parent)
    : QDialog(parent), m_edit(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Load"));
    auto* label = new QLabel(QString::fromLatin1(kPasteLabel), this);
    label->setObjectName(QLatin1String(ObjectNames::kLabelPaste));
    label->setBuddy(m_edit);
    m_edit->setObjectName(QLatin1String(ObjectNames::kPastedNumbersEdit));
    m_edit->setAccessibleName(label->text());
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for the five numbers and a few lines more, ten digits wide and then some.
    const QFontMetrics metrics = m_edit->fontMetrics();
    m_edit->setMinimumSize(40 * metrics.averageCharWidth(), 9 * metrics.lineSpacing());
    // No default button: Enter in the text starts a new line.
    auto* set = new QPushButton(QStringLiteral("Set"), this);
    set->setObjectName(QLatin1String(ObjectNames::kSetNumbersButton));
    set->setAutoDefault(false);
    connect(set, &QPushButton::clicked, this, &LoadNumbersDialog::onSetClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(set);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(m_edit);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize); // its contents' size, not resizable
}

void LoadNumbersDialog::onSetClicked()
{
    const QString text = m_edit->toPlainText();
    const PhoneLines lines = splitPhoneLines(text);
    if (!lines.refusal.isEmpty()) {
        Messages::show(this, lines.refusal);
        m_edit->setFocus();
        return;
    }
    m_text = text;
    m_numbers = lines.fields;
    accept();
}

} // namespace quorvane
