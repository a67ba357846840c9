#include "ui/phone_lines.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

TEST(splitPhoneLines, LoadsUpToFivePaddedLines)
{
    const struct {
        const char* text;
        QStringList fields;
    } cases[] = {
        {"", {}},
        {"\r\n\n\r\r\n", {}},
        {"0912345678\r\n\r\n0987654321\r\n", {"0912345678", "0987654321"}},
        {"12345", {"12345     "}},
        {"1\r2\n3\r\n4", {"1         ", "2         ", "3         ", "4         "}},
        // Spaces belong to the line; a line of spaces is a line.
        {" 12 3\n   \n 7", {" 12 3     ", "          ", " 7        "}},
        {"1\n2\n3\n4\n\n5\n",
         {"1         ", "2         ", "3         ", "4         ", "5         "}},
    };
    for (const auto& c : cases) {
        const PhoneLines lines = splitPhoneLines(QString::fromUtf8(c.text));
        EXPECT_EQ(lines.fields, c.fields) << c.text;
        EXPECT_TRUE(lines.refusal.isEmpty()) << c.text;
    }
}

TEST(splitPhoneLines, RefusesALongLineOrMoreThanFiveNumbers)
{
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"0912345678\n\n09123456789\n",
         "Line 3 is longer than 10 characters:\n\"09123456789\"\nNothing was loaded."},
        // CR LF is one line break, a lone CR or LF another.
        {"1\r\n\r2\n\n12345678901 2",
         "Line 5 is longer than 10 characters:\n\"12345678901 2\"\nNothing was loaded."},
        {"0912345678 ",
         "Line 1 is longer than 10 characters:\n\"0912345678 \"\nNothing was loaded."},
        // A pasted paragraph is quoted only in part.
        {"1\n0123456789012345678901234567890123456789X",
         "Line 2 is longer than 10 characters:\n\"0123456789012345678901234567890123456...\"\n"
         "Nothing was loaded."},
        // A tab or a full-width digit looks like a number but is not one.
        {"0912\t45678", "Line 1 holds the character \"\t\", which cannot be sent to the device:\n"
                        "\"0912\t45678\"\nNothing was loaded."},
        {"1\n\xef\xbc\x90"
         "912345678",
         "Line 2 holds the character \"\xef\xbc\x90\", which cannot be sent to the device:\n"
         "\"\xef\xbc\x90"
         "912345678\"\nNothing was loaded."},
        // More than five numbers: loading five would drop the others without a word.
        {"1\n2\n3\n4\n5\n6\n7",
         "The text holds 7 phone numbers; the list has room for 5.\nNothing was loaded."},
        {"1\n2\n3\n4\n5\n0123456789012345",
         "Line 6 is longer than 10 characters:\n\"0123456789012345\"\nNothing was loaded."},
    };
    for (const auto& c : cases) {
        const PhoneLines lines = splitPhoneLines(QString::fromUtf8(c.text));
        EXPECT_EQ(lines.refusal, QString::fromUtf8(c.refusal)) << c.text;
        EXPECT_TRUE(lines.fields.isEmpty()) << c.text;
    }
}

} // namespace
