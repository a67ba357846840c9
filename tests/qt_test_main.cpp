#include <QApplication>

#include <gtest/gtest.h>

// Tests drive real widgets and sockets, so they need an application and its event loop. They run
// on the offscreen platform unless told otherwise, also when CTest lists them.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
