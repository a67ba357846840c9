#include <QApplication>

#include <gtest/gtest.h>

// Tests drive real widgets and sockets, so they need an application and its event loop. They run
// on the offscreen platform unless the caller picks another (e.g. xcb under Xvfb); test discovery
// runs this binary without CTest's environment, so the default is set here.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
