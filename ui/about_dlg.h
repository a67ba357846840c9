#pragma once

#include <QDialog>

// "About Quorvane": the icon, the name and version, and what the program is for.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
