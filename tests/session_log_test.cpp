// The session log's CSV, read back with a parser of its own.

#include "provisioning/session_log.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstring>

using namespace quorvane;

namespace {

// RFC 4180: records end in CRLF; a field in quotes may hold commas, quotes ("") and line breaks.
QList<QStringList> parseCsv(const QString& text, bool* wellFormed)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    // Tracks whether the scan is inside a quoted field. There a comma or line break is plain data
    // and a doubled quote gives one quote: the characters "a""b" read as a"b, because the second
    // quote of the pair is taken with ++i and does not close the field.
    bool quoted = false;
    *wellFormed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"' && field.isEmpty()) {
            // A quote opens a quoted field only while nothing has been collected; in ab"c it falls
            // through to the last check and marks the text malformed.
            quoted = true;
        } else if (c == ',') {
            record.append(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The line end closes the last field as well as the record, so a,CRLF gives two
            // fields, the second one empty.
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            // Steps over the LF, which would otherwise be met as a stray line break and mark the
            // text malformed.
            ++i;
        } else if (c == '"' || c == '\r' || c == '\n') {
            *wellFormed = false;
        } else {
            field += c;
        }
    }
    // A finished record leaves both the field and the record empty, so anything left over means
    // the text stopped midway. Empty text passes with no records; the tests therefore compare the
    // records too.
    if (quoted || !field.isEmpty() || !record.isEmpty())
        *wellFormed = false; // the last record lacks its CRLF
    return records;
}

// Builds a row whose record holds two phone numbers and, for Static only, an address, prefix and
// gateway. Without via, the cell for this PC's address is expected to be empty.
ConfiguredDevice deviceRow(const QDateTime& at, const char* device, const QString& interfaceName,
                           quorvane::AddressMode mode,
                           std::optional<LocalAddress> via = std::nullopt)
{
    quorvane::ConfigRecord record;
    record.phoneCount = 2;
    // Copies the ten digits without the literal's terminating null.
    std::memcpy(record.phones[0].data(), "0912345678", 10);
    std::memcpy(record.phones[1].data(), "0987654321", 10);
    record.addressMode = mode;
    if (mode == quorvane::AddressMode::Static) {
        record.address = {192, 168, 1, 10};
        record.prefixLength = 24;
        record.gateway = {192, 168, 1, 1};
    }
    // The values are matched by position, so a change in the order of the members of
    // ConfiguredDevice must be followed here.
    return {at, QHostAddress(QString::fromLatin1(device)), interfaceName, 0, via, record, {}, {}, 0,
            {}};
}

TEST(SessionLogTest, WritesOneRowPerDeviceAfterTheHeader)
{
    SessionLog log;
    EXPECT_TRUE(log.isEmpty());
    ConfiguredDevice shop =
        deviceRow(QDateTime(QDate(2026, 12, 14), QTime(10, 41, 7), QTimeZone(8 * 3600)),
                  "192.168.1.200", "eth0", quorvane::AddressMode::Static,
                  LocalAddress{"eth0", 2, QHostAddress("192.168.1.23"), 24, false});
    shop.label = "Shop 12";
    shop.sheetRow = 14; // the spreadsheet's row
    shop.sheet = "shops 20.csv";
    log.append(shop);
    // The offset is -(10800 + 1800) = -12600 seconds, expected as -03:30. The interface name holds
    // a comma and quotes, so its cell only survives if it is quoted and its quotes are doubled.
    log.append(
        deviceRow(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone(-(3 * 3600 + 1800))),
                  "192.168.1.201", "Ethernet 2, \"office\"", quorvane::AddressMode::Dhcp));
    // UTC is expected as +00:00, not as Z, and midnight still has its time written out.
    log.append(deviceRow(QDateTime(QDate(2026, 6, 1), QTime(0, 0), QTimeZone::utc()), "10.0.0.7",
                         QString(), quorvane::AddressMode::Dhcp));
    EXPECT_EQ(log.rows().size(), 3);

    const QString csv = log.toCsv();
    bool wellFormed = false;
    const QList<QStringList> records = parseCsv(csv, &wellFormed);
    EXPECT_TRUE(wellFormed) << csv.toStdString();
    // Fourteen cells per record, in the order of the header. The DHCP rows leave address, prefix
    // and gateway empty, and a label or sheet row that was not set is an empty cell as well.
    const QList<QStringList> expected{
        {"time", "device address", "interface", "address mode", "address", "prefix", "gateway",
         "phone count", "this PC's address", "label", "hardware address", "sheet row", "resent",
         "sheet"},
        {"2026-12-14T10:41:07+08:00", "192.168.1.200", "eth0", "static", "192.168.1.10", "24",
         "192.168.1.1", "2", "192.168.1.23/24", "Shop 12", "", "14", "", "shops 20.csv"},
        {"2026-01-02T03:04:05-03:30", "192.168.1.201", "Ethernet 2, \"office\"", "dhcp", "", "", "",
         "2", "", "", "", "", "", ""},
        {"2026-06-01T00:00:00+00:00", "10.0.0.7", "", "dhcp", "", "", "", "2", "", "", "", "", "",
         ""},
    };
    EXPECT_EQ(records, expected) << csv.toStdString();
    // Phone numbers are personal data: the log holds their count only.
    EXPECT_FALSE(csv.contains("0912345678"));
    EXPECT_FALSE(csv.contains("0987654321"));

    // A log without rows still writes its header, and nothing else.
    EXPECT_EQ(parseCsv(SessionLog().toCsv(), &wellFormed), expected.mid(0, 1));
}

// A packet sent again to the device of the last row updates that row and marks it; a hardware
// address that could not be confirmed is said so, not left blank.
TEST(SessionLogTest, AResendUpdatesTheRowAndAnUnconfirmedAddressIsSaidSo)
{
    const QDateTime at(QDate(2026, 12, 14), QTime(10, 41, 7), Qt::OffsetFromUTC, 8 * 3600);
    ConfiguredDevice first = deviceRow(at, "192.168.1.200", "eth0", quorvane::AddressMode::Dhcp);
    first.hardwareAddress = "02:00:00:00:00:11";
    SessionLog log;
    log.append(first);
    // The copy keeps the device's address and hardware address; only the time and the resent mark
    // differ. One row with the later time then shows that resend() replaced the row instead of
    // adding a second.
    ConfiguredDevice again = first;
    again.at = at.addSecs(12);
    again.resent = true;
    log.resend(again);
    ASSERT_EQ(log.rows().size(), 1);
    EXPECT_EQ(log.rows()[0].at, again.at);
    // The row's last four cells: hardware address, empty sheet row, the resent mark, empty sheet.
    EXPECT_TRUE(log.toCsv().endsWith(",02:00:00:00:00:11,,resent,\r\n"))
        << log.toCsv().toStdString();

    ConfiguredDevice unsure = deviceRow(at, "192.168.1.200", "eth0", quorvane::AddressMode::Dhcp);
    unsure.hardwareNotConfirmed = true;
    // The words stand in the hardware address column; the three cells after them are empty.
    EXPECT_TRUE(SessionLog::csvRowOf(unsure).endsWith(",not confirmed,,,\r\n"))
        << SessionLog::csvRowOf(unsure).toStdString();
}

// An interface name is the system's, and may be anything: a spreadsheet must not run it as a
// formula. The header and a row written one at a time are those of the whole log.
TEST(SessionLogTest, CellsThatWouldBeFormulasAreMarkedAsText)
{
    const QDateTime at(QDate(2026, 12, 14), QTime(10, 41, 7), QTimeZone(8 * 3600));
    // Interface name, then the cell as it reads once parseCsv has taken off the CSV quoting. A
    // leading =, +, - or @ gets an apostrophe in front; an = further in, as in eth0=lan, does not,
    // and an empty name stays empty.
    const std::pair<QString, QString> cases[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"eth0=lan", "eth0=lan"},
        {"", ""},
    };
    SessionLog log;
    for (const auto& [name, cell] : cases)
        log.append(deviceRow(at, "10.0.0.7", name, quorvane::AddressMode::Dhcp));
    bool wellFormed = false;
    const QList<QStringList> records = parseCsv(log.toCsv(), &wellFormed);
    EXPECT_TRUE(wellFormed);
    // Stops the test on a wrong count, since the loop below indexes the records. The extra one is
    // the header, which is also why the loop reads records[i + 1]; column 2 is the interface.
    ASSERT_EQ(records.size(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(records[i + 1][2], cases[i].second);

    // Joined without separators, so the header and each row must bring their own CRLF.
    QString pieces = SessionLog::csvHeader();
    for (const ConfiguredDevice& row : log.rows())
        pieces += SessionLog::csvRowOf(row);
    EXPECT_EQ(pieces, log.toCsv());
}

TEST(SessionLogTest, LocalTimesCarryTheirOffset)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = isoTimeWithOffset(now);
    const QDateTime read = QDateTime::fromString(text, Qt::ISODate);
    ASSERT_TRUE(read.isValid()) << text.toStdString();
    // Compared in whole seconds, because the current time has milliseconds and the text does not
    // carry them.
    EXPECT_EQ(read.toSecsSinceEpoch(), now.toSecsSinceEpoch()) << text.toStdString();
    // Needed besides the comparison above: Qt reads an ISO time without an offset as local time,
    // so on the same machine a missing offset would go unnoticed there.
    EXPECT_TRUE(text.contains(QRegularExpression("[+-][0-9]{2}:[0-9]{2}$"))) << text.toStdString();
}

} // namespace
