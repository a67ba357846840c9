#pragma once

#include <QApplication>

// The application object. Qt's own command-line options are taken by QApplication; the program
// has none of its own.
class CQuorvaneApp : public QApplication {
    Q_OBJECT
public:
    CQuorvaneApp(int& argc, char** argv);

    // Latin text in a Latin interface font, Han text in a Traditional Chinese font before any
    // other (else ，。： may come from a Simplified font, set the mainland way).
    static void setInterfaceFont();
};
