#include "ui/ipv4_field.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Ipv4Field, TakesOnlyFourOctetsInRange)
{
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"10.1.2.3", true},  {"255.255.255.255", true}, {"0.0.0.0", true},    {"1.2.3.256", false},
        {"01.2.3.4", false}, {"1.2.3", false},          {"1.2.3.4.5", false}, {"1..3.4", false},
        {"a.b.c.d", false},  {" 1.2.3.4", false},       {"-1.2.3.4", false},  {"1.2.3.1000", false},
    };
    for (const auto& c : cases) {
        Ipv4Field field;
        field.setText(QStringLiteral("9.9.9.9"));
        EXPECT_EQ(field.setText(QString::fromLatin1(c.text)), c.taken) << c.text;
        EXPECT_EQ(field.text().toStdString(), c.taken ? c.text : "9.9.9.9") << c.text;
    }
}

// Keys that would make an octet out of range or give it a leading zero are refused as typed, and
// the dot after a full octet is not taken twice.
TEST(Ipv4Field, TypingKeepsEveryOctetInRange)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"192.168.1.200", "192.168.1.200"},
        {"300.1.2.3", "30.1.2.3"},
        {"1.02.3.4", "1.0.3.4"},
        {"256.7", "25.7.0.0"},
        {"1234", "123.4.0.0"}, // three digits move on to the next octet
    };
    for (const auto& c : cases) {
        Ipv4Field field;
        field.show();
        field.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
        field.setZero();
        field.setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const char* key = c.typed; *key; ++key)
            QTest::keyClick(QApplication::focusWidget(), *key);
        EXPECT_EQ(field.text().toStdString(), c.shown) << c.typed;
    }
}

} // namespace
