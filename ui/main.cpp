#include "platform/running_mark.h"
#include "provisioning/utf8_character_type.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv)
{
    quorvane::chooseUtf8CharacterType();
    const quorvane::RunningMark running; // the installers ask to close the program first
    quorvane::Application app(argc, argv);
    quorvane::MainWindow window;
    window.show();
    // quorvane FILE...: also what Explorer does with files dragged onto the program.
    window.openFiles(app.arguments().mid(1));
    return app.exec();
}
