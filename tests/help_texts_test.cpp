#include "ui/help_texts.h"

#include "tests/in_chinese.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

const char* const kEnglishHelp =
    "This tool needs set device to CFG mode first.\n"
    "Press CFG button and hold on, then press reset once.\n"
    "Hold CFG button until MODE led blinking then release CFG button.\n"
    "After config, a message box will pop - up.\n"
    "The MODE led will be changed to solid on after EEPROM written.\n"
    "Please press reset button to start device.";

const char* const kChineseHelp = "該工具需要先將設備設置為CFG模式\n"
                                 "按住CFG按鈕不放，然後按一次RESET\n"
                                 "按住CFG按鈕，直到MODE指示燈閃爍，然後放開CFG按鈕\n"
                                 "配置後，將彈出一個消息框\n"
                                 "EEPROM寫入後，MODE指示燈將變為常亮\n"
                                 "請按RESET按鈕啟動設備";

TEST(configModeHelpText, FollowsTheLanguage)
{
    EXPECT_EQ(configModeHelpText(), QString::fromUtf8(kEnglishHelp));
    InChinese chinese;
    EXPECT_EQ(configModeHelpText(), QString::fromUtf8(kChineseHelp));
}

TEST(cidrHelpTexts, ThreeTablesOfComputedMasks)
{
    const QStringList expected = {
        QStringLiteral("Class A\nCIDR\tNetwork mask\n"
                       "8\t255.0.0.0\n9\t255.128.0.0\n10\t255.192.0.0\n11\t255.224.0.0\n"
                       "12\t255.240.0.0\n13\t255.248.0.0\n14\t255.252.0.0\n15\t255.254.0.0\n"),
        QStringLiteral("Class B\nCIDR\tNetwork mask\n"
                       "16\t255.255.0.0\n17\t255.255.128.0\n18\t255.255.192.0\n"
                       "19\t255.255.224.0\n20\t255.255.240.0\n21\t255.255.248.0\n"
                       "22\t255.255.252.0\n23\t255.255.254.0\n"),
        QStringLiteral("Class C\nCIDR\tNetwork mask\n"
                       "24\t255.255.255.0\n25\t255.255.255.128\n26\t255.255.255.192\n"
                       "27\t255.255.255.224\n28\t255.255.255.240\n29\t255.255.255.248\n"
                       "30\t255.255.255.252\n"),
    };
    EXPECT_EQ(cidrHelpTexts(), expected);
}

} // namespace
