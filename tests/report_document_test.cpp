// The report handed to the customer: a PDF that names the job on every page and every device's
// row, label, given address, hardware address, time and phone numbers, each row whole on one page,
// in the interface language; its text copies and searches as written; saved readable by its owner
// only.

#include "tests/small_disk.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "config/phone_number.h"
#include "ui/file_dialogs.h"
#include "ui/pdf_text_layer.h"
#include "ui/report_document.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quorvane;

namespace {

ConfiguredDevice configuredDevice(const QString& label, const char* announcedFrom,
                                  const QString& hardware, const std::vector<std::string>& phones,
                                  int staticHost)
{
    ConfiguredDevice device;
    device.at = QDateTime(QDate(2026, 12, 15), QTime(10, 41, 7));
    device.device = QHostAddress(QString::fromLatin1(announcedFrom));
    device.label = label;
    device.hardwareAddress = hardware;
    Profile profile;
    profile.phones = phones;
    if (staticHost > 0) {
        profile.mode = AddressMode::Static;
        profile.address = {192, 168, 1, std::uint8_t(staticHost)};
        profile.prefix = 24;
        profile.gateway = {192, 168, 1, 1};
    }
    device.record = toConfigRecord(profile);
    return device;
}

ReportJob reportJob()
{
    ReportJob job;
    job.name = QStringLiteral("高雄門市 2026");
    job.sheetFile = QStringLiteral("shops.csv");
    job.created = QDateTime(QDate(2026, 12, 15), QTime(11, 0));
    job.computerName = QStringLiteral("installer-pc");
    job.addresses = {QStringLiteral("192.168.1.5 (eth0)")};
    return job;
}

// The text pdftotext finds on a page of a PDF (all pages when 0), as it gives it; empty when it
// cannot be run.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList arguments = {QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Whether the PDF ends in an update whose cross-reference section points at each of its objects,
// with a trailer that leads back to the one before: a reader that repairs broken files would
// hide it being wrong.
bool endsInWellFormedUpdate(const QByteArray& pdf)
{
    const qsizetype startXref = pdf.lastIndexOf("startxref\n");
    const qsizetype xref = pdf.mid(startXref + 10).split('\n').value(0).toLongLong();
    const qsizetype trailer = pdf.indexOf("trailer\n", xref);
    if (startXref < 0 || pdf.mid(xref, 5) != "xref\n" || trailer < 0)
        return false;
    const QList<QByteArray> lines = pdf.mid(xref + 5, trailer - xref - 5).split('\n');
    int objects = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2, ++objects) {
        const QList<QByteArray> section = lines[i].split(' ');
        const QByteArray& entry = lines[i + 1];
        if (section.value(1) != "1" || entry.size() != 19 || !entry.endsWith(" 00000 n "))
            return false;
        if (!pdf.mid(entry.left(10).toLongLong()).startsWith(section[0] + " 0 obj\n"))
            return false;
    }
    const QRegularExpression prev(QStringLiteral("/Prev (\\d+)"));
    const QRegularExpressionMatch match = prev.match(QString::fromLatin1(pdf.mid(trailer)));
    return objects > 0 && match.hasMatch() &&
           pdf.mid(match.captured(1).toLongLong(), 5) == "xref\n";
}

class ReportDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils; absent under Wine)";
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { Translations::use(QString()); }

    QString saved(const ReportDocument& report, const QString& name)
    {
        const QByteArray pdf = report.toPdf();
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        const QString path = m_dir.filePath(name);
        putFile(path, pdf);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(ReportDocumentTest, NamesTheJobAndWhatEachDeviceWasGivenInEitherLanguage)
{
    const ReportDocument report(
        reportJob(),
        QList<ConfiguredDevice>{
            configuredDevice(QStringLiteral("Shop 1"), "192.168.1.200", "02:11:22:33:44:55",
                             {"0912000001", "0987 65 01"}, 101),
            configuredDevice(QStringLiteral("分店 2"), "192.168.1.200", "", {"0912000002"}, 0)});
    const struct {
        const char* locale;
        QStringList says;
    } cases[] = {
        {"",
         {"Configuration report", "Date: 2026-12-15 11:00", "This PC: installer-pc",
          "This PC's addresses: 192.168.1.5 (eth0)", "Work sheet: shops.csv",
          "2 devices configured", "Label", "Hardware", "Phone", "gateway 192.168.1.1",
          "announced from 192.168.1.200", "Page 1 of 1"}},
        {"zh_TW",
         {"設定報表", "日期時間：2026-12-15 11:00", "電腦名稱：installer-pc",
          "本機 IP 位址：192.168.1.5 (eth0)", "設備設定表：shops.csv", "已設定 2 台設備", "名稱",
          "實體位址", "電話號碼", "閘道 192.168.1.1", "偵測到的位址 192.168.1.200",
          "第 1 頁，共 1 頁"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Translations::use(QString::fromLatin1(c.locale));
        const QString text = pdfText(saved(report, QStringLiteral("report-%1.pdf").arg(c.locale)));
        ASSERT_FALSE(text.isEmpty());
        QStringList wanted = c.says;
        wanted << "高雄門市 2026"
               << "Shop 1"
               << "分店 2"
               << "02:11:22:33:44:55"
               << "192.168.1.101/24"
               << "DHCP"
               << "0912000001"
               << "0987 65 01"
               << "0912000002"
               << "2026-12-15"
               << "10:41:07";
        for (const QString& expected : wanted)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n"
                                                 << text.toStdString();
        // A static device's given address only; the announced one is a DHCP device's.
        EXPECT_EQ(text.count(QStringLiteral("192.168.1.200")), 1) << text.toStdString();
    }
}

// Noto Sans CJK draws these ideographs with the glyphs of their Kangxi radicals (⾼ ⼤ ⼭ ⽵ ⾨ ⻑
// ⽇): they must copy and search as the ideographs, with no normalisation; "fi" as two letters,
// and ideographs beyond U+FFFF (𠀋 U+2000B) as themselves, not as nothing.
TEST_F(ReportDocumentTest, TextCopiesAndSearchesAsWritten)
{
    const QStringList labels = {"高雄",
                                "大同",
                                "山",
                                "竹",
                                "門",
                                "長",
                                "日",
                                "高雄市大同路門市",
                                "竹山長春日光店",
                                "Configuration office",
                                "𠀋𡘙 台南店"};
    QList<ConfiguredDevice> devices;
    for (const QString& label : labels)
        devices << configuredDevice(label, "192.168.1.200", "", {"0912000001"}, 0);
    for (const char* locale : {"", "zh_TW"}) {
        SCOPED_TRACE(locale);
        Translations::use(QString::fromLatin1(locale));
        const ReportDocument report(reportJob(), devices);
        EXPECT_TRUE(endsInWellFormedUpdate(report.toPdf()));
        const QString text = pdfText(saved(report, QStringLiteral("labels-%1.pdf").arg(locale)));
        ASSERT_FALSE(text.isEmpty());
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& label : labels)
            EXPECT_TRUE(lines.contains(label)) << label.toStdString() << " in\n"
                                               << text.toStdString();
        for (const QChar c : text)
            EXPECT_FALSE(c.unicode() >= 0x2e80 && c.unicode() <= 0x2fdf) << text.toStdString();
    }
}

// What is not a PDF as Qt's writer makes it, whole, comes back as it was.
TEST(PdfTextLayerTest, LeavesWhatItDoesNotKnow)
{
    ReportJob job;
    job.name = QStringLiteral("大同");
    const QByteArray report = ReportDocument(job, QList<ReportRow>{}).toPdf();
    const QList<QByteArray> others = {
        QByteArray(), "%PDF-1.4\n", "trailer\nstartxref\n", report.left(report.size() / 2),
        report.left(report.indexOf("endbfrange")) + "\ntrailer\n<< /Size 9 /Root 2 0 R >>\n"
                                                    "startxref\n12\n%%EOF\n"};
    for (const QByteArray& pdf : others)
        EXPECT_EQ(PdfTextLayer::corrected(pdf, QStringLiteral("大同"), {}), pdf);
}

// 36 shops, static and DHCP, some with labels that take several lines: each shop's row is whole
// on one page, every page names the job and its number, and no address or number is broken.
TEST_F(ReportDocumentTest, KeepsEachRowWholeOnOnePage)
{
    QList<ReportRow> rows;
    for (int i = 0; i < 36; ++i) {
        ReportRow row;
        row.sheetRow = i + 2;
        row.label =
            i % 3 == 0 ? QStringLiteral("高雄市前鎮區中山二路%1號大同門市部附設長期照護中心").arg(i)
                       : QStringLiteral("竹山店 %1").arg(i);
        row.dhcp = i % 4 == 1;
        row.address = row.dhcp ? QStringLiteral("192.168.1.200")
                               : QStringLiteral("192.168.100.%1/24").arg(100 + i);
        row.gateway = row.dhcp ? QString() : QStringLiteral("192.168.100.254");
        row.hardwareAddress = QStringLiteral("02:11:22:33:44:%1").arg(i, 2, 10, QLatin1Char('0'));
        row.at = QDateTime(QDate(2026, 12, 15), QTime(10, 0).addSecs(60 * i));
        row.phones = {QStringLiteral("09120000%1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("+886912%1").arg(i, 3, 10, QLatin1Char('0'))};
        rows << row;
    }
    const struct {
        const char* locale;
        const char* page; // "Page %1 of %2"
    } cases[] = {{"", "Page %1 of %2"}, {"zh_TW", "第 %1 頁，共 %2 頁"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Translations::use(QString::fromLatin1(c.locale));
        const QString path =
            saved(ReportDocument(reportJob(), rows), QStringLiteral("rows-%1.pdf").arg(c.locale));
        QStringList pages;
        for (int page = 1; page < 10; ++page) {
            const QString text = pdfText(path, page);
            if (text.trimmed().isEmpty())
                break;
            pages << text;
        }
        ASSERT_GE(pages.size(), 2);
        for (int page = 0; page < pages.size(); ++page) {
            EXPECT_TRUE(
                pages[page].contains(QString::fromUtf8(c.page).arg(page + 1).arg(pages.size())))
                << pages[page].toStdString();
            EXPECT_TRUE(pages[page].contains(reportJob().name)) << pages[page].toStdString();
        }
        for (const ReportRow& row : rows) {
            SCOPED_TRACE(row.label.toStdString());
            QStringList parts = row.phones;
            parts << row.hardwareAddress << row.address << QString::number(row.sheetRow)
                  << row.label.left(3) << row.label.right(3);
            int onPages = 0;
            for (const QString& page : pages) {
                if (!page.contains(row.hardwareAddress))
                    continue;
                ++onPages;
                for (const QString& part : parts)
                    EXPECT_TRUE(page.contains(part)) << part.toStdString();
            }
            EXPECT_EQ(onPages, 1);
        }
    }
}

// The window's Save Report: usable once a device is configured, written readable by its owner
// only, and the status line says where.
TEST_F(MainWindowTest, SavesTheReportReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    FileDialogs::setTestHook([&path](FileDialogs::Purpose, const QString&) { return path; });
    showWindow();
    EXPECT_FALSE(menuEntry("Save Report…")->isEnabled());
    click(ObjectNames::kSetConfigButton);
    ASSERT_FALSE(announce().isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);
    ASSERT_TRUE(menuEntry("Save Report…")->isEnabled());
    menuEntry("Save Report…")->trigger();
    FileDialogs::setTestHook({});
    EXPECT_EQ(m_messages.size(), 1) << m_messages.join('\n').toStdString();
    EXPECT_TRUE(fileContents(path).startsWith("%PDF-"));
    EXPECT_TRUE(
        get<QLabel>(ObjectNames::kStatusLine)->text().endsWith("\nReport saved to report.pdf."));
#ifdef Q_OS_UNIX
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
#endif
}

} // namespace
