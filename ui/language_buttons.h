#pragma once

#include <QGroupBox>

class QPushButton;

namespace quorvane {

// The group of language buttons, each named in its own language. A button switches the whole
// program; every window follows by itself.
class LanguageButtons : public QGroupBox {
    Q_OBJECT
public:
    explicit LanguageButtons(QWidget* parent = nullptr);

    // In the keyboard's order.
    QPushButton* englishButton() const { return m_english; }
    QPushButton* chineseButton() const { return m_chinese; }

private:
    QPushButton* m_english;
    QPushButton* m_chinese;
};

} // namespace quorvane
