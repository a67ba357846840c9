#include "ui/ipv4_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {
// One octet in canonical decimal: 0..255 without leading zeros; empty while being typed.
bool IsOctet(const QString& text)
{
    if (text.size() > 3 || (text.size() > 1 && text.startsWith(QLatin1Char('0'))))
        return false;
    int value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        value = value * 10 + (ch.unicode() - '0');
    }
    return value <= 255;
}

class OctetValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return IsOctet(input) ? Acceptable : Invalid;
    }
};
} // namespace

Ipv4Field::Ipv4Field(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);
    auto* validator = new OctetValidator(this);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            row->addWidget(new QLabel(QStringLiteral("."), this));
        auto* octet = new QLineEdit(this);
        octet->setObjectName(QStringLiteral("octet%1").arg(i + 1));
        octet->setFrame(false);
        octet->setMaxLength(3);
        octet->setAlignment(Qt::AlignCenter);
        octet->setValidator(validator);
        octet->installEventFilter(this);
        // Only the first octet is a tab stop, so Tab moves past the whole address.
        octet->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        connect(octet, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i < 3)
                focusOctet(i + 1, false);
        });
        row->addWidget(octet, 1);
        m_octets[static_cast<std::size_t>(i)] = octet;
    }
    setFocusProxy(m_octets[0]);
    setZero();
}

QString Ipv4Field::text() const
{
    QStringList parts;
    for (const QLineEdit* octet : m_octets)
        parts << (octet->text().isEmpty() ? QStringLiteral("0") : octet->text());
    return parts.join(QLatin1Char('.'));
}

bool Ipv4Field::setText(const QString& dotted)
{
    const QStringList parts = dotted.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || !IsOctet(part))
            return false;
    }
    for (std::size_t i = 0; i < 4; ++i)
        m_octets[i]->setText(parts[static_cast<int>(i)]);
    return true;
}

void Ipv4Field::setZero()
{
    setText(QStringLiteral("0.0.0.0"));
}

void Ipv4Field::setAccessibleNames(const QString& fieldName, const QString& octetPattern)
{
    setAccessibleName(fieldName);
    for (std::size_t i = 0; i < m_octets.size(); ++i)
        m_octets[i]->setAccessibleName(octetPattern.arg(fieldName).arg(i + 1));
}

void Ipv4Field::focusOctet(int index, bool atEnd)
{
    QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    octet->setFocus(Qt::OtherFocusReason);
    if (atEnd)
        octet->end(false);
    else
        octet->selectAll();
}

bool Ipv4Field::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int index = 0;
    while (index < 4 && m_octets[static_cast<std::size_t>(index)] != watched)
        ++index;
    if (index == 4)
        return QFrame::eventFilter(watched, event);
    const QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    const bool atStart = octet->cursorPosition() == 0 && !octet->hasSelectedText();
    const bool atEnd = octet->cursorPosition() == octet->text().size() && !octet->hasSelectedText();
    // A dot right after three digits moved on by itself is the same dot, not another one.
    const bool untouched = octet->hasSelectedText() && octet->selectedText() == octet->text();
    const bool forward =
        (key->text() == QLatin1String(".") && !untouched) || (key->key() == Qt::Key_Right && atEnd);
    const bool back = (key->key() == Qt::Key_Left || key->key() == Qt::Key_Backspace) && atStart;
    if (forward && index < 3) {
        focusOctet(index + 1, false);
        return true;
    }
    if (back && index > 0) {
        focusOctet(index - 1, true);
        return true;
    }
    return key->text() == QLatin1String(".") || QFrame::eventFilter(watched, event);
}
