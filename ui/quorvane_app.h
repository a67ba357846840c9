#pragma once

#include <QApplication>

// The application object. Qt's own command-line options are taken by QApplication; the program
// has none of its own.
class CQuorvaneApp : public QApplication {
    Q_OBJECT
public:
    CQuorvaneApp(int& argc, char** argv);
};
