#include "platform/running_mark.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv)
{
    const quorvane::RunningMark running; // the installers ask to close the program first
    quorvane::Application app(argc, argv);
    quorvane::MainWindow window;
    window.show();
    return app.exec();
}
