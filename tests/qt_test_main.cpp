#include <QApplication>

#include <gtest/gtest.h>

// Tests drive real widgets and sockets, so they need an application and its event loop. The
// offscreen platform is the default, so test discovery and hand runs need no display either.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
