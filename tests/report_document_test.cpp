// The report handed to the customer: a PDF whose text names every device's label, addresses and
// phone numbers, in the interface language, saved readable by its owner only.

#include "tests/small_disk.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "config/phone_number.h"
#include "ui/file_dialogs.h"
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

ConfiguredDevice Device(const char* label, const char* address, const char* hardware,
                        const std::vector<std::string>& phones, bool isStatic)
{
    ConfiguredDevice device;
    device.at = QDateTime(QDate(2026, 12, 15), QTime(10, 41, 7));
    device.device = QHostAddress(QString::fromLatin1(address));
    device.label = QString::fromUtf8(label);
    device.hardwareAddress = QString::fromLatin1(hardware);
    Profile profile;
    profile.phones = phones;
    if (isStatic) {
        profile.mode = AddressMode::Static;
        profile.address = {192, 168, 1, 101};
        profile.prefix = 24;
        profile.gateway = {192, 168, 1, 1};
    }
    device.record = ToConfigRecord(profile);
    return device;
}

// The text pdftotext finds in a PDF, in compatibility form: the PDF maps some glyphs to the
// ligature "ﬁ" or to a Kangxi radical (⽇ for 日); empty when it cannot be run.
QString PdfText(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

class ReportDocumentTest : public testing::Test {
protected:
    void TearDown() override { Translations::use(QString()); }
};

TEST_F(ReportDocumentTest, NamesEveryDeviceInEitherLanguage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils; absent under Wine)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReportDocument report(
        {Device("Shop 1", "127.0.0.2", "02:11:22:33:44:55", {"0912000001", "0987 65 01"}, true),
         Device("分店 2", "192.168.1.200", "", {"0912000002"}, false)});
    report.setSheetFile(QStringLiteral("shops.csv"));
    report.setThisPc(QStringLiteral("installer-pc"), {QStringLiteral("192.168.1.5 (eth0)")});
    const struct {
        const char* locale;
        QStringList says;
    } cases[] = {
        {"",
         {"Configuration report", "Date: 2026-12-15", "This PC: installer-pc",
          "This PC's addresses: 192.168.1.5 (eth0)", "Work sheet: shops.csv",
          "2 devices configured", "Label", "Hardware address", "Phone numbers", "gateway"}},
        {"zh_TW",
         {"設定報表", "日期：2026-12-15", "本機：installer-pc", "本機 IP 位址：192.168.1.5 (eth0)",
          "設備設定表：shops.csv", "已設定 2 台設備", "名稱", "實體位址", "電話號碼", "閘道"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Translations::use(QString::fromLatin1(c.locale));
        report.setCreated(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
        const QByteArray pdf = report.toPdf();
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        const QString path = dir.filePath(QStringLiteral("report-%1.pdf").arg(c.locale));
        PutFile(path, pdf);
        const QString text = PdfText(path);
        ASSERT_FALSE(text.isEmpty());
        QStringList wanted = c.says;
        wanted << "Shop 1"
               << "分店 2"
               << "127.0.0.2"
               << "192.168.1.200"
               << "02:11:22:33:44:55"
               << "192.168.1.101/24"
               << "DHCP"
               << "0912000001"
               << "0987 65 01"
               << "0912000002";
        for (const QString& expected : wanted)
            EXPECT_TRUE(text.contains(expected.normalized(QString::NormalizationForm_KC)))
                << expected.toStdString() << " in\n"
                << text.toStdString();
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
    Show();
    EXPECT_FALSE(MenuEntry("Save Report…")->isEnabled());
    Click(ObjectNames::kSetConfigButton);
    ASSERT_FALSE(Announce().isEmpty());
    ASSERT_EQ_SOON(m_messages.size(), 1);
    ASSERT_TRUE(MenuEntry("Save Report…")->isEnabled());
    MenuEntry("Save Report…")->trigger();
    FileDialogs::setTestHook({});
    EXPECT_EQ(m_messages.size(), 1) << m_messages.join('\n').toStdString();
    EXPECT_TRUE(FileContents(path).startsWith("%PDF-"));
    EXPECT_TRUE(
        Get<QLabel>(ObjectNames::kStatusLine)->text().endsWith("\nReport saved to report.pdf."));
#ifdef Q_OS_UNIX
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
#endif
}

} // namespace
