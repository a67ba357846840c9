#pragma once

#include <QDialog>

namespace quorvane {

// "About Quorvane": the icon, the name and version, and what the program is for. Its texts are
// the original's, in English in either language; its button reads as every other box's does.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace quorvane
