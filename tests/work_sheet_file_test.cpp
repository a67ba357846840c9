// Work sheets on disk: what an installer's spreadsheet saves is read, anything else is refused
// with a message naming the row as the spreadsheet shows it, the column and the rule, in English
// and in Chinese.

#include "provisioning/work_sheet_file.h"
#include "provisioning/work_sheet_text.h"
#include "tests/in_chinese.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace quorvane;

namespace {

// Writes small sheets into a temporary folder, reads them back with readWorkSheetFile against the
// profile below, and checks either the rows or the exact refusal text. The refused inputs sit in
// one table, badSheets(), which two tests share: one compares the messages, the other picks out
// the entry that has none. Messages follow the current language, and an InChinese object switches
// it until the end of its scope, so each test makes its English checks before declaring one.
Profile base()
{
    Profile p;
    p.phones = {"0911111111"};
    p.mode = AddressMode::Static;
    // A static row with an empty address cell is given the first free address from this one on.
    // The test of this PC's addresses relies on it: its row B ends up with 192.168.1.10.
    p.address = {192, 168, 1, 10};
    p.prefix = 24;
    p.gateway = {192, 168, 1, 1};
    return p;
}

// 南港店 in UTF-8 and in Big5, as Excel saves "CSV" on a Traditional Chinese Windows.
const QByteArray kShopUtf8 = "\xE5\x8D\x97\xE6\xB8\xAF\xE5\xBA\x97";
// Three characters of two bytes each. 0xAB is a continuation byte in UTF-8 and cannot start a
// character, so the text stops being UTF-8 at the first byte of the label.
const QByteArray kShopBig5 = "\xAB\x6E\xB4\xE4\xA9\xB1";

// Returns void because the ASSERT macros need that. A failed ASSERT leaves only this function, so
// the calling test goes on, with the failure recorded.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opened without QIODevice::Text, so that Windows does not turn LF into CR LF: the sheets must
    // reach the disk byte for byte.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Both languages' messages for a file, with {file} standing for its path.
struct BadSheet {
    const char* name;
    // Called once per fresh folder, with a path at which nothing exists yet; mkfifo and
    // QFile::link would fail on an existing one.
    std::function<void(const QString& path)> make; // puts the bad thing at path
    // Null, together with chinese, marks a case whose text is too long to spell out here. The
    // message test skips its text, and ListsTwentyErrorsAndCountsTheRest finds the case by this
    // null.
    const char* english;
    const char* chinese;
};

// Builds the table afresh for each caller. The pipe has no writer and /dev/zero has no end, so
// those two cases finish only because the path is refused for its kind and not read like an
// ordinary file.
std::vector<BadSheet> badSheets()
{
    std::vector<BadSheet> cases = {
        {"folder", [](const QString& path) { QDir().mkpath(path); },
         "{file} is a folder, not a work sheet.", "{file} 是資料夾，不是設備設定表。"},
        {"ten megabytes of junk",
         [](const QString& path) {
             // 10485760 bytes, five times the 2 MiB limit, so the size decides the refusal
             // whatever the content.
             QByteArray junk(10 * 1024 * 1024, '\0');
             // The product passes 32 bits well before the last index; in unsigned arithmetic it
             // wraps, where int would overflow with undefined behaviour. The cast keeps the low
             // byte: for i = 1, 7919 >> 3 is 989, stored as 0xDD.
             for (int i = 0; i < junk.size(); ++i)
                 junk[i] = static_cast<char>((static_cast<unsigned>(i) * 7919u) >> 3);
             put(path, junk);
         },
         "Cannot use the work sheet {file}:\nThe file is larger than 2 MiB; a work sheet holds at "
         "most 10000 devices.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n檔案大於 2 MiB；設備設定表最多 10000 台設備。\n"
         "未傳送任何設定。"},
        {"more cells than the header",
         [](const QString& path) { put(path, "label,phone1\nShop 1,0912345678,extra\n"); },
         "Cannot use the work sheet {file}:\nRow 2 has a value in column 3, beyond the columns "
         "the header names: \"extra\".\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 2 列第 3 欄有內容，但標題列沒有這一欄：「extra」。\n"
         "未傳送任何設定。"},
        {"no label column",
         [](const QString& path) { put(path, "phone1,address\n0912345678,192.168.1.20\n"); },
         "Cannot use the work sheet {file}:\nRow 1: the header has no label column; every row "
         "needs a label, such as the shop or the box number.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 1 列：標題列沒有 label 欄；每一列都需要名稱，例如店名或"
         "箱號。\n未傳送任何設定。"},
        {"a label twice",
         [](const QString& path) { put(path, "label\n" + kShopUtf8 + "\nShop 2\n" + kShopUtf8); },
         "Cannot use the work sheet {file}:\nRow 4, column label: the label \"南港店\" is already "
         "used on row 2.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 4 列「label」欄：名稱「南港店」已用於第 2 列。\n"
         "未傳送任何設定。"},
        {"a static address twice",
         [](const QString& path) {
             // B's empty cell is no repeat, since a static row without an address is assigned a
             // free one. Only row 4 clashes, and the message points back to row 2, where the
             // address came first.
             put(path, "label;address\nA;192.168.1.20\nB;\nC;192.168.1.20\n");
         },
         "Cannot use the work sheet {file}:\nRow 4, column address: 192.168.1.20 is already "
         "given to the device on row 2; one address cannot go to two devices.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 4 列「address」欄：192.168.1.20 已分配給第 2 列的設備，"
         "同一個位址不能給兩台設備。\n未傳送任何設定。"},
        {"UTF-16, as Excel saves Unicode Text",
         [](const QString& path) {
             // The text holds zero bytes, so its length must be passed: taken as a C string it
             // would end after the byte order mark and the "l", 3 bytes instead of 22. The 1 taken
             // off is the terminator the compiler adds, not the last zero, which is half of the
             // final line feed.
             static const char bytes[] = "\xFF\xFEl\0a\0b\0e\0l\0\r\0\n\0A\0\r\0\n\0";
             put(path, QByteArray(bytes, sizeof(bytes) - 1));
         },
         "Cannot use the work sheet {file}:\nThe file is UTF-16 text, as Excel saves \"Unicode "
         "Text\". Save the sheet as \"CSV UTF-8\" (in Excel: Save As, CSV UTF-8).\nNothing was "
         "sent.",
         "無法使用設備設定表 {file}：\n檔案是 UTF-16 文字（Excel 的「Unicode 文字」格式）。請將設備"
         "設定表另存為「CSV UTF-8」格式（Excel：「另存新檔」，選「CSV "
         "UTF-8」）。\n未傳送任何設定。"},
        {"tab-separated",
         [](const QString& path) { put(path, "label\tphone1\r\nA\t0912345678\r\n"); },
         "Cannot use the work sheet {file}:\nRow 1: the cells are separated by tabs, as Excel "
         "saves \"Text (Tab delimited)\", not by commas. Save the sheet as \"CSV UTF-8\" (in "
         "Excel: Save As, CSV UTF-8).\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 1 列的各欄以 Tab 字元分隔（Excel 的「文字檔 (Tab "
         "字元分隔)"
         "」格式），而不是逗號。請將設備設定表另存為「CSV "
         "UTF-8」格式（Excel：「另存新檔」，選「CSV "
         "UTF-8」）。\n未傳送任何設定。"},
        {"the same label, full-width or a Kangxi radical",
         [](const QString& path) {
             // ＡＢ大店 / AB大店 / AB⼤店 (U+2F24) / AB大店 and an ideographic space
             put(path, "label\n\xEF\xBC\xA1\xEF\xBC\xA2\xE5\xA4\xA7\xE5\xBA\x97\n"
                       "AB\xE5\xA4\xA7\xE5\xBA\x97\nAB\xE2\xBC\xA4\xE5\xBA\x97\n"
                       "AB\xE5\xA4\xA7\xE5\xBA\x97\xE3\x80\x80\n");
         },
         "Cannot use the work sheet {file}:\nRow 3, column label: the label \"AB大店\" is already "
         "used on row 2.\nRow 4, column label: the label \"AB⼤店\" is already used on row 2.\n"
         "Row 5, column label: the label \"AB大店\" is already used on row 2.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 3 列「label」欄：名稱「AB大店」已用於第 2 列。\n"
         "第 4 列「label」欄：名稱「AB⼤店」已用於第 2 列。\n"
         "第 5 列「label」欄：名稱「AB大店」已用於第 2 列。\n未傳送任何設定。"},
        {"a quoted line break, then an error",
         [](const QString& path) {
             // The quoted label spans two lines of text but is one row, so Box 2 is row 3 and Box
             // 3 is row 4, although "auto" stands on the fifth line of the file.
             put(path, "label,mode\r\n\"Box\r\n1\",dhcp\r\nBox 2,dhcp\r\nBox 3,auto\r\n");
         },
         "Cannot use the work sheet {file}:\nRow 2, column label: the label holds a line break or "
         "another control character.\nRow 4, column mode: \"auto\" must be static or dhcp.\n"
         "Nothing was sent.",
         "無法使用設備設定表 {file}：\n第 2 列「label」欄：名稱含有換行或其他控制字元。\n"
         "第 4 列「mode」欄：「auto」必須是 static 或 dhcp。\n未傳送任何設定。"},
        {"Excel dropped the leading 0",
         [](const QString& path) { put(path, "label,phone2\r\nA,912345678\r\n"); },
         "Cannot use the work sheet {file}:\nRow 2, column phone2: \"912345678\" has 9 digits: "
         "the "
         "spreadsheet dropped the leading 0. Format the column as Text and type the numbers "
         "again.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 2 列「phone2」欄：「912345678」只有 9 位數，試算表去掉了"
         "開頭的 0。請將這一欄的儲存格格式設為「文字」，再重新輸入號碼。\n未傳送任何設定。"},
        {"E notation", [](const QString& path) { put(path, "label,phone1\r\nA,9.12E+08\r\n"); },
         "Cannot use the work sheet {file}:\nRow 2, column phone1: \"9.12E+08\" is a number in E "
         "notation: the spreadsheet took the phone number for a number. Format the column as "
         "Text and type the numbers again.\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 2 列「phone1」欄：「9.12E+08」是科學記號，試算表把電話"
         "號碼當成了數值。請將這一欄的儲存格格式設為「文字」，再重新輸入號碼。\n未傳送任何設定。"},
        {"a header and no device",
         [](const QString& path) { put(path, "\xEF\xBB\xBFlabel,phone1\r\n,\r\n\r\n"); },
         "Cannot use the work sheet {file}:\nThe sheet has its header row but no device.\n"
         "Nothing was sent.",
         "無法使用設備設定表 {file}：\n設備設定表只有標題列，沒有任何設備。\n未傳送任何設定。"},
        {"many errors",
         [](const QString& path) {
             QByteArray sheet = "label,screenOffSeconds\n";
             // 21 bad values on rows 2 to 22, one more than the list holds.
             for (int i = 0; i < 21; ++i)
                 sheet += "Box " + QByteArray::number(i) + ",-1\n";
             // Row 23 has a valid number; its only error is the label, already used on row 2. That
             // makes 22 errors in all.
             sheet += "Box 0,1\n";
             put(path, sheet);
         },
         nullptr, nullptr},
#ifndef Q_OS_WIN
        {"Big5 on Linux",
         [](const QString& path) { put(path, "label,phone1\r\n" + kShopBig5 + ",0912345678\r\n"); },
         "Cannot use the work sheet {file}:\nRow 2 is not UTF-8 text. Save the sheet as \"CSV "
         "UTF-8\" (in Excel: Save As, CSV UTF-8).\nNothing was sent.",
         "無法使用設備設定表 {file}：\n第 2 列不是 UTF-8 文字。請將設備設定表另存為「CSV "
         "UTF-8」格式"
         "（Excel：「另存新檔」，選「CSV UTF-8」）。\n未傳送任何設定。"},
#endif
#ifdef Q_OS_UNIX
        {"named pipe",
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); },
         "{file} is a named pipe (FIFO), not a work sheet.",
         "{file} 是具名管道 (FIFO)，不是設備設定表。"},
        {"link to a device",
         [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
         "{file} is a device file, not a work sheet.", "{file} 是系統的特殊檔案，不是設備設定表。"},
#endif
    };
    return cases;
}

QString expected(const char* text, const QString& path)
{
    // The literals hold Chinese text in UTF-8, so they are decoded as such before the path is put
    // in. The text must not be null; the message test skips those cases first.
    return QString::fromUtf8(text).replace(QLatin1String("{file}"), path);
}

// Each bad sheet is refused whole with its message, in both languages.
TEST(WorkSheetFileTest, BadSheetsAreRefusedWithTheirMessage)
{
    for (const BadSheet& c : badSheets()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, removed at the end of the pass, so that no case meets the
        // folder, pipe or link another one left at the same path.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.csv"));
        c.make(path);
        const WorkSheetFile english = readWorkSheetFile(path, base());
        EXPECT_FALSE(english.accepted());
        // Holds also for sheets with some good rows, such as the one with a repeated address: no
        // partial list is handed out.
        EXPECT_TRUE(english.sheet.rows.empty());
        if (c.english == nullptr) // the many-errors case is looked at below
            continue;
        EXPECT_EQ(english.refusalText(), expected(c.english, path));
        // Lives until the end of this pass, so the next case is read in English again.
        InChinese chinese;
        // Read again instead of asking the first result, so the whole way from file to message
        // runs in Chinese.
        EXPECT_EQ(readWorkSheetFile(path, base()).refusalText(), expected(c.chinese, path));
    }
}

// Twenty errors are listed, the rest counted; the label repeated on the last row is one of those
// counted.
TEST(WorkSheetFileTest, ListsTwentyErrorsAndCountsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    // Relies on the table having a single case without messages; a second one would be written
    // over the first at the same path.
    for (const BadSheet& c : badSheets()) {
        if (c.english == nullptr)
            c.make(path);
    }
    const WorkSheetFile file = readWorkSheetFile(path, base());
    ASSERT_EQ(file.sheet.errors.size(), kMaxWorkSheetErrors);
    // 22 errors less the 20 listed: the -1 on row 22 and the repeated label on row 23.
    EXPECT_EQ(file.sheet.moreErrors, 2u);
    const QStringList lines = workSheetErrorsText(file.sheet).split('\n');
    // Twenty errors and the closing count. A line break at the end of the text would give a 22nd,
    // empty item. Asserted, as front() and back() below need a list that is not empty.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.front(),
              "Row 2, column screenOffSeconds: \"-1\" must be a whole number of seconds 0..255.");
    EXPECT_EQ(lines.back(), "Errors not listed: 2.");
    InChinese chinese;
    // The same result now gives Chinese text, without a second reading: the errors are put into
    // words only when asked for.
    const QStringList chineseLines = workSheetErrorsText(file.sheet).split('\n');
    EXPECT_EQ(chineseLines.front(),
              "第 2 列「screenOffSeconds」欄：「-1」必須是 0 至 255 的整數秒數。");
    EXPECT_EQ(chineseLines.back(), "另有 2 個錯誤未列出。");
}

// What Excel saves: a byte order mark, semicolons, CR LF, quotes, Chinese labels.
TEST(WorkSheetFileTest, ReadsWhatExcelSaves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    // The second label has the separator inside its quotes and doubled quotes for single ones, so
    // it must come out as one cell. The DHCP row leaves its address empty, since such a row may
    // not carry one.
    put(path, "\xEF\xBB\xBFlabel;phone1;mode;address\r\n" + kShopUtf8 +
                  ";0912345678;static;192.168.1.30\r\n\"Flat 3; \"\"B\"\"\";;dhcp;\r\n");
    const WorkSheetFile file = readWorkSheetFile(path, base());
    ASSERT_TRUE(file.accepted()) << file.refusalText().toStdString();
    ASSERT_EQ(file.sheet.rows.size(), 2u);
    // Index 0 is row 2 of the spreadsheet. That a label is found at all shows the byte order mark
    // was not taken as part of the first header name.
    EXPECT_EQ(QByteArray::fromStdString(file.sheet.rows[0].label), kShopUtf8);
    EXPECT_EQ(file.sheet.rows[1].label, "Flat 3; \"B\"");
    EXPECT_EQ(file.sheet.rows[1].profile.mode, AddressMode::Dhcp);
    // Qt compares a null and an empty QString as equal, so this asks only that an accepted file
    // has no text.
    EXPECT_EQ(file.refusalText(), QString());
}

// A sheet is read the same on every PC; the rows whose address is this PC's own are named when
// they are to be sent, with how to go on.
TEST(WorkSheetFileTest, ThisPcsAddressIsNamedWhenSent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    // A names its address, while B's is assigned from the base, so both ways of getting one are
    // covered.
    put(path, "label,address\nA,192.168.1.2\nB,\n");
    const WorkSheetFile file = readWorkSheetFile(path, base());
    ASSERT_TRUE(file.accepted()) << file.refusalText().toStdString();
    const std::vector<WorkSheetError> errors =
        thisPcErrors(file.sheet.rows, {{192, 168, 1, 2}, {192, 168, 1, 10}});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(workSheetErrorText(errors[1]),
              "Row 3, column address: 192.168.1.10 is this PC's own address, so no device can be "
              "given it from this PC. Skip the row, or give it another address in the sheet.");
    InChinese chinese;
    EXPECT_EQ(workSheetErrorText(errors[0]),
              "第 2 列「address」欄：192.168.1.2 是本機的位址，無法從本機分配給設備。請略過這一列，"
              "或在設備設定表中為這一列填寫其他位址。");
}

#ifdef Q_OS_WIN
// On Windows a sheet that is not UTF-8 is read in the system's code page, as Excel saved it; Big5
// is Traditional Chinese Windows' (code page 950).
TEST(WorkSheetFileTest, ReadsTheSystemCodePageOnWindows)
{
    EXPECT_EQ(workSheetUtf8(kShopBig5, 950), kShopUtf8);
    // Bytes that are already UTF-8 come back unchanged even when a code page is given.
    EXPECT_EQ(workSheetUtf8(kShopUtf8, 950), kShopUtf8);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    put(path, "label,phone1\r\n" + kShopBig5 + ",0912345678\r\n");
    const WorkSheetFile file = readWorkSheetFile(path, base());
    ASSERT_TRUE(file.accepted()) << file.refusalText().toStdString();
    // Compared with the conversion that names no code page, because on a PC with another one these
    // bytes stand for other characters.
    EXPECT_EQ(QByteArray::fromStdString(file.sheet.rows[0].label), workSheetUtf8(kShopBig5));
    // Only under code page 950 is the label known to be the shop's name, so the fixed text is
    // checked there alone.
    if (GetACP() == 950) {
        EXPECT_EQ(QByteArray::fromStdString(file.sheet.rows[0].label), kShopUtf8);
    }
}
#endif

} // namespace
