#pragma once

#include "config/config_packet.h"

#include <QString>
#include <QWidget>

#include <array>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace quorvane {

// An IPv4 address entry: four octet boxes joined by dots. Every octet always shows a number 0..255
// without leading zeros (an octet that would be empty shows 0), so what is shown is exactly what
// text() returns. A digit typed into an octet showing only 0 replaces the 0; a value over 255
// becomes 255 with a notice. Tab enters and leaves it as one control; '.', the arrow keys, Home,
// End, Backspace and Delete move between octets; a pasted dotted address fills all four octets.
// It is boxed as a line edit is.
class Ipv4Field : public QWidget {
    Q_OBJECT
public:
    explicit Ipv4Field(QWidget* parent = nullptr);

    // "a.b.c.d", exactly as shown.
    QString text() const;
    // Takes "a.b.c.d" with four octets 0..255; anything else is refused and changes nothing.
    bool setText(const QString& dotted);
    void setZero();
    Ipv4Octets octets() const;
    void setOctets(const Ipv4Octets& octets);
    // The notice shown at an octet when a value over 255 is cut down to 255.
    void setRangeNotice(const QString& notice);
    // The frame is named fieldName; octet i is named octetPattern.arg(fieldName, i + 1), with an
    // octetPattern such as "%1 octet %2".
    void setAccessibleNames(const QString& fieldName, const QString& octetPattern);

signals:
    // A value over 255 typed or pasted into octet index (0..3) was cut down to 255.
    void octetClamped(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Caret { Start, End, All };

    int indexOf(const QObject* object) const;
    bool keyPress(int index, const QKeyEvent& key);
    bool commit(int index, const QInputMethodEvent& event);
    bool typeChar(int index, QChar ch);
    void insertDigits(int index, const QString& digits, bool typed);
    bool setOctet(int index, QString digits, int cursor);
    void paste(int index);
    void showContextMenu(int index, const QPoint& globalPos);
    void focusOctet(int index, Caret caret);

    std::array<QLineEdit*, 4> m_octets{};
    QString m_rangeNotice;
    // The last key filled an octet and moved on by itself: a '.' typed next is that move's dot.
    bool m_dotTaken = false;
};

} // namespace quorvane
