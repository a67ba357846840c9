#include "ui/ipv4_field.h"

#include "config/ascii.h"
#include "config/ipv4.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace quorvane {

namespace {
bool isDigits(const QString& text)
{
    for (const QChar ch : text) {
        if (!isAsciiDigit(ch.toLatin1()))
            return false;
    }
    return true;
}

// One octet in canonical decimal: 0..255 without leading zeros.
bool isOctet(const QString& text)
{
    if (text.isEmpty() || text.size() > 3 || !isDigits(text) ||
        (text.size() > 1 && text.startsWith(QLatin1Char('0'))))
        return false;
    return text.toInt() <= 255;
}

// Digits of other scripts (such as full-width ones from an input method) as ASCII digits, and the
// full-width and ideographic full stops as '.'.
QChar asciiOf(QChar ch)
{
    if (ch.isDigit() && ch.digitValue() >= 0)
        return QLatin1Char(static_cast<char>('0' + ch.digitValue()));
    if (ch == QChar(0xFF0E) || ch == QChar(0x3002))
        return QLatin1Char('.');
    return ch;
}

// Drops leading zeros and gives an empty octet its 0, keeping the caret on the same digit.
void canonicalize(QString& digits, int& cursor)
{
    int zeros = 0;
    while (zeros < digits.size() - 1 && digits[zeros] == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    cursor = std::max(0, cursor - zeros);
    if (digits.isEmpty()) {
        digits = QStringLiteral("0");
        cursor = 0;
    }
}

// Edits the octet box makes on its own (deleting, cutting, dropping) keep to up to three digits;
// the field then puts the result in canonical form.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return input.size() <= 3 && isDigits(input) ? Acceptable : Invalid;
    }
};
} // namespace

Ipv4Field::Ipv4Field(QWidget* parent)
    : QWidget(parent), m_rangeNotice(QStringLiteral("255 is the largest value of an octet."))
{
    // Boxed as a line edit is (paintEvent): a panel frame lost edges at scale factors such as 1.25
    // and 1.5, where the line edit's box keeps them. The octets draw no background of their own,
    // so nothing covers the box.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    setContentsMargins(frame, frame, frame, frame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);
    auto* validator = new DigitsValidator(this);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            row->addWidget(new QLabel(QStringLiteral("."), this));
        auto* octet = new QLineEdit(this);
        octet->setObjectName(QStringLiteral("octet%1").arg(i + 1));
        octet->setFrame(false);
        QPalette clear = octet->palette();
        clear.setColor(QPalette::Base, Qt::transparent);
        octet->setPalette(clear);
        octet->setMaxLength(3);
        octet->setAlignment(Qt::AlignCenter);
        octet->setValidator(validator);
        octet->installEventFilter(this);
        // Only the first octet is a tab stop, so Tab moves past the whole address.
        octet->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        connect(octet, &QLineEdit::textEdited, this, [this, i, octet](const QString& text) {
            setOctet(i, text, octet->cursorPosition());
        });
        row->addWidget(octet, 1);
        m_octets[static_cast<std::size_t>(i)] = octet;
    }
    setFocusProxy(m_octets[0]);
    setAccessibleNames(QStringLiteral("IPv4 address"), QStringLiteral("%1 octet %2"));
    setZero();
}

void Ipv4Field::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.state |= QStyle::State_Sunken;
    option.state &= ~QStyle::State_HasFocus; // the octets show the caret
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

QString Ipv4Field::text() const
{
    QStringList parts;
    for (const QLineEdit* octet : m_octets)
        parts << octet->text();
    return parts.join(QLatin1Char('.'));
}

bool Ipv4Field::setText(const QString& dotted)
{
    const QStringList parts = dotted.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (!isOctet(part))
            return false;
    }
    for (std::size_t i = 0; i < 4; ++i)
        m_octets[i]->setText(parts[static_cast<int>(i)]);
    m_dotTaken = false;
    return true;
}

void Ipv4Field::setZero()
{
    setText(QStringLiteral("0.0.0.0"));
}

Ipv4Octets Ipv4Field::octets() const
{
    // Every octet always holds a number 0..255, so the text always reads.
    return parseDottedQuad(text().toStdString()).value_or(Ipv4Octets{});
}

void Ipv4Field::setOctets(const Ipv4Octets& octets)
{
    setText(QString::fromStdString(dottedQuad(octets)));
}

void Ipv4Field::setRangeNotice(const QString& notice)
{
    m_rangeNotice = notice;
}

void Ipv4Field::setAccessibleNames(const QString& fieldName, const QString& octetPattern)
{
    setAccessibleName(fieldName);
    for (std::size_t i = 0; i < 4; ++i)
        m_octets[i]->setAccessibleName(octetPattern.arg(fieldName, QString::number(i + 1)));
}

int Ipv4Field::indexOf(const QObject* object) const
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (m_octets[i] == object)
            return static_cast<int>(i);
    }
    return -1;
}

// Puts digits into an octet in canonical form; a value over 255 becomes 255 with a notice.
// Returns whether it was cut down.
bool Ipv4Field::setOctet(int index, QString digits, int cursor)
{
    QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    canonicalize(digits, cursor);
    const bool clamped = digits.toInt() > 255;
    if (clamped)
        digits = QStringLiteral("255");
    if (octet->text() != digits)
        octet->setText(digits);
    if (!clamped) {
        octet->setCursorPosition(cursor);
        return false;
    }
    // Selected, so the next digit typed replaces it.
    octet->selectAll();
    QToolTip::showText(octet->mapToGlobal(QPoint(0, octet->height())), m_rangeNotice, octet);
    emit octetClamped(index);
    return true;
}

// Digits typed or pasted at the caret. An octet holding only 0 takes them in place of the 0, a
// selection is replaced, and more than three digits are refused. Typing a third digit at the end
// moves on to the next octet.
void Ipv4Field::insertDigits(int index, const QString& digits, bool typed)
{
    const QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    QString text = octet->text();
    int cursor = octet->cursorPosition();
    if (text == QLatin1String("0")) {
        text.clear();
        cursor = 0;
    } else if (octet->hasSelectedText()) {
        cursor = octet->selectionStart();
        text.remove(cursor, octet->selectedText().size());
    }
    text.insert(cursor, digits);
    cursor += static_cast<int>(digits.size());
    canonicalize(text, cursor);
    if (text.size() > 3)
        return;
    if (setOctet(index, text, cursor) || !typed || index == 3)
        return;
    if (text.size() == 3 && cursor == 3) {
        focusOctet(index + 1, Caret::All);
        m_dotTaken = true;
    }
}

// A dotted address fills the whole field; a plain number goes into the octet like typed digits;
// anything else changes nothing.
void Ipv4Field::paste(int index)
{
    const QString pasted = QApplication::clipboard()->text().trimmed();
    if (setText(pasted))
        focusOctet(3, Caret::End);
    else if (!pasted.isEmpty() && pasted.size() <= 3 && isDigits(pasted))
        insertDigits(index, pasted, false);
}

// The octet's own menu, with its Paste (found by the line edit's own label) going through the
// field's paste. Were it not found, the octet's plain paste still takes only digits.
void Ipv4Field::showContextMenu(int index, const QPoint& globalPos)
{
    QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    QMenu* menu = octet->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own text, translated by Qt's catalogue (a context lupdate leaves out of ours).
    static const char kLineEditContext[] = "QLineEdit";
    const QString pasteLabel = QCoreApplication::translate(kLineEditContext, "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(pasteLabel)) {
            disconnect(action, nullptr, octet, nullptr);
            connect(action, &QAction::triggered, this, [this, index] { paste(index); });
        }
    }
    menu->popup(globalPos);
}

void Ipv4Field::focusOctet(int index, Caret caret)
{
    QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    octet->setFocus(Qt::OtherFocusReason);
    switch (caret) {
    case Caret::Start:
        octet->setCursorPosition(0);
        break;
    case Caret::End:
        octet->end(false);
        break;
    case Caret::All:
        octet->selectAll();
        break;
    }
}

// A digit or a dot typed into an octet; returns false for any other character.
bool Ipv4Field::typeChar(int index, QChar ch)
{
    const bool dotTaken = m_dotTaken;
    m_dotTaken = false;
    ch = asciiOf(ch);
    if (ch == QLatin1Char('.')) {
        if (!dotTaken && index < 3)
            focusOctet(index + 1, Caret::All);
        return true;
    }
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
        return false;
    insertDigits(index, QString(ch), true);
    return true;
}

// Characters an input method commits, each typed into the octet that has the caret by then.
bool Ipv4Field::commit(int index, const QInputMethodEvent& event)
{
    if (!event.preeditString().isEmpty() || event.commitString().isEmpty())
        return false;
    for (const QChar ch : event.commitString()) {
        const int focused = indexOf(QApplication::focusWidget());
        typeChar(focused < 0 ? index : focused, ch);
    }
    return true;
}

bool Ipv4Field::keyPress(int index, const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste)) {
        m_dotTaken = false;
        paste(index);
        return true;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && key.text().size() == 1 && typeChar(index, key.text()[0]))
        return true;
    m_dotTaken = false;
    if (modifiers != Qt::NoModifier)
        return false;
    const QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    const bool atStart = octet->cursorPosition() == 0 && !octet->hasSelectedText();
    const bool atEnd = octet->cursorPosition() == octet->text().size() && !octet->hasSelectedText();
    // An octet holding only 0 is as good as empty: Backspace and Delete go on past it.
    const bool zero = octet->text() == QLatin1String("0");
    switch (key.key()) {
    case Qt::Key_Backspace:
        if ((atStart || zero) && index > 0) {
            const QString previous = m_octets[static_cast<std::size_t>(index - 1)]->text();
            focusOctet(index - 1, Caret::End);
            setOctet(index - 1, previous.chopped(1), static_cast<int>(previous.size()) - 1);
            return true;
        }
        return atStart;
    case Qt::Key_Delete:
        if ((atEnd || zero) && index < 3) {
            const QString next = m_octets[static_cast<std::size_t>(index + 1)]->text();
            focusOctet(index + 1, Caret::Start);
            setOctet(index + 1, next.mid(1), 0);
            return true;
        }
        return atEnd;
    case Qt::Key_Left:
        if (atStart && index > 0) {
            focusOctet(index - 1, Caret::End);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (atEnd && index < 3) {
            focusOctet(index + 1, Caret::Start);
            return true;
        }
        return false;
    case Qt::Key_Home:
        focusOctet(0, Caret::Start);
        return true;
    case Qt::Key_End:
        focusOctet(3, Caret::End);
        return true;
    default:
        return false;
    }
}

bool Ipv4Field::eventFilter(QObject* watched, QEvent* event)
{
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(index, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return commit(index, *static_cast<QInputMethodEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        m_dotTaken = false;
        break;
    case QEvent::ContextMenu:
        showContextMenu(index, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Shift+Tab from a later octet leaves the field, as Tab does, instead of stopping at the first
// octet: the move starts from the first octet.
bool Ipv4Field::focusNextPrevChild(bool next)
{
    if (!next && indexOf(QApplication::focusWidget()) > 0)
        m_octets[0]->setFocus(Qt::OtherFocusReason);
    return QWidget::focusNextPrevChild(next);
}

} // namespace quorvane
