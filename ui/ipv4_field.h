#pragma once

#include <QFrame>

#include <array>

class QLineEdit;

// An IPv4 address entry: four octet boxes that accept only 0..255, read back as dotted text.
// Tab enters and leaves it as one control; '.' and the arrow keys move between octets.
class Ipv4Field : public QFrame {
    Q_OBJECT
public:
    explicit Ipv4Field(QWidget* parent = nullptr);

    // "a.b.c.d"; an empty octet reads as 0.
    QString text() const;
    // Takes "a.b.c.d" with four octets 0..255; anything else is refused and changes nothing.
    bool setText(const QString& dotted);
    void setZero();
    // Names the field for screen readers, and each octet by octetPattern ("%1 octet %2").
    void setAccessibleNames(const QString& fieldName, const QString& octetPattern);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusOctet(int index, bool atEnd);

    std::array<QLineEdit*, 4> m_octets{};
};
