#include "ui/quorvane_app.h"

#include <gtest/gtest.h>

// The window as the program shows it: its own application object, which chooses the fonts.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CQuorvaneApp app(argc, argv);
    return RUN_ALL_TESTS();
}
