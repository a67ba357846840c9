#pragma once

#include <QDialog>

namespace quorvane {

// "About Quorvane": the icon, the name and version, and what the program is for. Its texts stay
// English in either language, as users know them; its button reads as every other box's does.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace quorvane
