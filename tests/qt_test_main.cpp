#include <QApplication>

#include <gtest/gtest.h>

// Tests drive real widgets and sockets, so they need an application and its event loop.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
