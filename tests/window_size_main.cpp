#include "ui/application.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>

// The window as the program shows it: its own application object, which chooses the fonts.
// --scale=F draws it at the scale factor F (on Windows, Wine does not pass QT_* variables on).
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            qputenv("QT_SCALE_FACTOR", QByteArray(argv[i] + 8));
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quorvane::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
