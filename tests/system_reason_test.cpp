#include "ui/system_reason.h"

#include "tests/in_chinese.h"
#include "tests/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// The common reasons read in Chinese; any other stays as the system wrote it, and English is
// left alone.
TEST(systemReason, CommonReasonsHaveChineseTexts)
{
    const struct {
        const char* reason;
        const char* chinese;
    } cases[] = {
        {"The bound address is already in use", "此連接埠已被其他程式使用"},
        {"Permission denied", "沒有存取權限"},
        {"No such file or directory", "找不到檔案或資料夾"},
        {"Read-only file system", "檔案系統為唯讀"},
        {"No space left on device", "磁碟空間不足"},
        {"Network unreachable", "Network unreachable"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemReason(QString::fromUtf8(c.reason)), QString::fromUtf8(c.reason));
    InChinese chinese;
    for (const auto& c : cases)
        EXPECT_EQ(systemReason(QString::fromUtf8(c.reason)), QString::fromUtf8(c.chinese));
#ifndef Q_OS_WIN // Windows words its reasons itself, in the system's own language
    // What Qt's file engine says of a file that is not there, word for word.
    QFile missing(QStringLiteral("/nonexistent-quorvane-folder/settings.json"));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(systemReason(missing.errorString()), "找不到檔案或資料夾");
#endif
}

} // namespace
