#pragma once

#include <QApplication>

// The application: runs the main window modally; the program ends when the window closes.
class CQuorvaneApp {
public:
    // Qt's own command-line options are taken by QApplication; the program has none of its own.
    CQuorvaneApp(int& argc, char** argv);

    // Runs the whole program and returns false: there is no further event loop to enter.
    bool InitInstance();

private:
    QApplication m_app;
};
