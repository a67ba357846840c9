#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#ifdef _WIN32
#include <windows.h>
#endif

// Tests drive real widgets and sockets, so they need an application and its event loop. The
// offscreen platform is the default, so test discovery and hand runs need no display either.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = RUN_ALL_TESTS();
#ifdef _WIN32
    // Under Wine a test program now and then hangs in its exit, after its last test, while Qt's
    // threads end (about one run in three of a test that started a thread); CTest then waits out
    // its timeout. The result is known and printed, so the process ends here.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
    return status;
}
