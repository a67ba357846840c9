#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The yardstick for the main window's start-up: the least a Qt dialog shows, a line of text and an
// OK button, at about the main window's size.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.resize(650, 515);
    auto* text = new QLabel(QStringLiteral("A bare dialog."), &dialog);
    text->move(20, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->move(20, 60);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return dialog.exec();
}
