#include "tests/window_driver.h"

#include "config/config_packet.h"

#include "provisioning/provisioning_session.h"
#include "ui/about_dialog.h"
#include "ui/application.h"
#include "ui/file_dialogs.h"
#include "ui/load_numbers_dialog.h"
#include "ui/object_names.h"
#include "ui/report_document.h"
#include "ui/session_log_model.h"
#include "ui/system_menu.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QUdpSocket>

#include <chrono>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace quorvane;

// quorvane-screenshots: pictures of the window for a person to look at, in both languages and in
// each state of the status line, saved as PNG files in the folder QUORVANE_SCREENSHOT_DIR names
// (default: screenshots/ in the current folder). A tool beside the tests; CTest does not run it.
namespace {

using namespace std::chrono_literals;

class Screenshots : public MainWindowTest {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR", QStringLiteral("screenshots"));
        ASSERT_TRUE(QDir().mkpath(m_folder)) << m_folder.toStdString();
        Application::setInterfaceFont(); // as the program draws its texts
        MainWindowTest::SetUp();
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
    }

    void saveShot(const QString& name, QWidget* widget = nullptr)
    {
        QApplication::processEvents();
        const QString file = m_folder + '/' + name + ".png";
        EXPECT_TRUE((widget ? widget : m_window.get())->grab().save(file)) << file.toStdString();
    }

    QString m_folder;
};

TEST_F(Screenshots, EveryStatusInBothLanguages)
{
    showWindow();
    for (const auto& [language, tag] :
         {std::pair{ObjectNames::kEnglishButton, QStringLiteral("english")},
          std::pair{ObjectNames::kChineseButton, QStringLiteral("chinese")}}) {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        get(ObjectNames::kTimeZoneBox)->setFocus();
        click(language);
        saveShot(tag + "-ready");
        click(ObjectNames::kSetConfigButton);
        QUdpSocket junk;
        junk.bind(QHostAddress(QStringLiteral("127.0.0.9")), 0);
        junk.writeDatagram(QByteArray("\x01", 1), QHostAddress::LocalHost, waitingPort());
        QTest::qWait(40 * 20);
        saveShot(tag + "-waiting");
        click(ObjectNames::kStopButton);
        click(ObjectNames::kSetConfigButton);
        QTest::qWait(17 * 20);
        saveShot(tag + "-hint");
        announce();
        QTest::qWait(50);
        saveShot(tag + "-configured");

        QTest::mouseClick(get(ObjectNames::kSeveralDevicesCheck), Qt::LeftButton);
        choose(ObjectNames::kAddressModeBox, "Static IP");
        type(ObjectNames::kIpField, "192.168.1.10");
        type(ObjectNames::kGatewayField, "192.168.1.1");
        click(ObjectNames::kSetConfigButton);
        announce();
        QTest::qWait(60);
        saveShot(tag + "-several");
        click(ObjectNames::kStopButton);
        QTest::mouseClick(get(ObjectNames::kSeveralDevicesCheck), Qt::LeftButton);
        choose(ObjectNames::kAddressModeBox, "DHCP");

        {
            // A window whose port another program holds.
            QUdpSocket holder;
            holder.bind(QHostAddress::AnyIPv4, 0);
            MainWindow busy(holder.localPort(), 20ms);
            busy.show();
            QTest::mouseClick(busy.findChild<QWidget*>(ObjectNames::kSetConfigButton),
                              Qt::LeftButton);
            QTest::qWait(50);
            saveShot(tag + "-port-in-use", &busy);
        }

        // The menus by their place in the bar: file names in ASCII, which a system whose file
        // names cannot hold Chinese (Wine under an unknown locale) still takes.
        auto* bar = m_window->findChild<QMenuBar*>();
        for (int i = 0; i < bar->actions().size(); ++i) {
            bar->setActiveAction(bar->actions()[i]);
            QTest::qWait(50);
            if (QWidget* popup = QApplication::activePopupWidget()) {
                saveShot(tag + "-menu-" + QString::number(i + 1), popup);
                popup->close();
            }
        }
        // File → Open Recent with two files, one with an ampersand in its name.
        AppSettings::addRecentFile(m_folder + QStringLiteral("/site.json"));
        AppSettings::addRecentFile(m_folder + QStringLiteral("/A & B shops.csv"));
        if (auto* recent =
                m_window->findChild<QMenu*>(QLatin1String(ObjectNames::kOpenRecentMenu))) {
            recent->popup(m_window->mapToGlobal(QPoint(20, 20)));
            QTest::qWait(50);
            saveShot(tag + "-open-recent", recent);
            recent->close();
        }
        m_window->findChild<QAction*>(QLatin1String(ObjectNames::kSessionLogAction))->trigger();
        if (auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow)) {
            saveShot(tag + "-session-log", log);
            log->close();
        }
        // The port-in-use message as its box shows it, and Qt's own file dialog.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvane"),
                        m_messages.value(m_messages.size() - 1), QMessageBox::Ok, m_window.get());
        box.show();
        saveShot(tag + "-message", &box);
        box.close();
        QFileDialog files(m_window.get(), QStringLiteral("Open Settings"), QDir::tempPath(),
                          QCoreApplication::translate("quorvane::MainWindow",
                                                      "Quorvane settings (*.json);;All files (*)"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.show();
        saveShot(tag + "-file-dialog", &files);
        files.close();
        m_messages.clear();

        // The Load dialog and About as they open.
        whenShown<LoadNumbersDialog>([this, tag](LoadNumbersDialog* dialog) {
            dialog->findChild<QPlainTextEdit*>(QLatin1String(ObjectNames::kPastedNumbersEdit))
                ->setPlainText(QStringLiteral("0912345678\n0987654321\n"));
            saveShot(tag + "-load", dialog);
            dialog->reject();
        });
        click(ObjectNames::kLoadNumbersButton);
        whenShown<AboutDialog>([this, tag](AboutDialog* box) {
            saveShot(tag + "-about", box);
            box->reject();
        });
        for (QAction* entry : m_window->actions())
            entry->trigger(); // the About entry, where there is no system menu
#ifdef Q_OS_WIN
        if (m_window->actions().isEmpty()) // the system menu's, as the menu hands it over
            SendMessageW(reinterpret_cast<HWND>(m_window->winId()), WM_SYSCOMMAND, kAboutCommand,
                         0);
#endif
    }
}

// A work sheet open: the form shows the next row, the status line names it; then one device
// configured from it, the session log with its label, and the report as a PDF
// (report-<language>.pdf beside the pictures; `pdftoppm -png` shows its pages).
TEST_F(Screenshots, WorkSheetInBothLanguages)
{
    QByteArray sheet = "label,phone1,phone2,mode,address,prefix,gateway\r\n";
    for (int i = 1; i <= 12; ++i)
        sheet += (i % 2 ? "Shop " : "分店 ") + QByteArray::number(i) + ",09120000" +
                 QByteArray::number(10 + i) + ",0987 65 " + QByteArray::number(10 + i) +
                 ",static,192.168.1." + QByteArray::number(100 + i) + ",24,192.168.1.1\r\n";
    const QString path = m_folder + QStringLiteral("/shops.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sheet);
    }
    FileDialogs::setTestHook([path](FileDialogs::Purpose, const QString&) { return path; });
    showWindow();
    for (const auto& [language, tag] :
         {std::pair{ObjectNames::kEnglishButton, QStringLiteral("english")},
          std::pair{ObjectNames::kChineseButton, QStringLiteral("chinese")}}) {
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        showWindow();
        click(language);
        auto* bar = m_window->findChild<QMenuBar*>();
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String(ObjectNames::kOpenWorkSheetAction))
                action->trigger();
        }
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String(ObjectNames::kSkipRowAction))
                action->trigger();
        }
        saveShot(tag + "-sheet-ready");
        click(ObjectNames::kSetConfigButton);
        announce();
        QTest::qWait(60);
        saveShot(tag + "-sheet-waiting");
        click(ObjectNames::kStopButton);
        bar->setActiveAction(bar->actions().value(0));
        QTest::qWait(50);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            saveShot(tag + "-sheet-menu-file", popup);
            popup->close();
        }
        m_window->findChild<QAction*>(QLatin1String(ObjectNames::kSessionLogAction))->trigger();
        if (auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow)) {
            saveShot(tag + "-sheet-session-log", log);
            log->close();
        }
        ReportJob job;
        job.name = QStringLiteral("shops");
        job.sheetFile = QStringLiteral("shops.csv");
        job.created = QDateTime::currentDateTime();
        job.computerName = QStringLiteral("installer-pc");
        const ReportDocument report(job, m_window->session()->records().rows());
        QFile pdf(m_folder + "/report-" + tag + ".pdf");
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(report.toPdf());
    }
    FileDialogs::setTestHook({});
}

// The user guide's pictures, <language>-guide-<what>.png ("en", "zh_TW"), made by the build
// (guide/CMakeLists.txt runs this test alone): the window for one device, the hint while it
// waits, the device configured, the File menu, a work sheet open and the session log.
TEST_F(Screenshots, GuidePictures)
{
    QString path;
    FileDialogs::setTestHook([&path](FileDialogs::Purpose, const QString&) { return path; });
    const struct {
        const char* button;
        const char* tag;
        const char* shop; // the sheet's labels, as an installer in that language writes them
    } languages[] = {{ObjectNames::kEnglishButton, "en", "Shop"},
                     {ObjectNames::kChineseButton, "zh_TW", "分店"}};
    // The guide's "waiting" picture names the port a user sees, unless a program on this machine
    // holds it (then one the system picks).
    if (portIsFree(kDevicePort))
        m_port = kDevicePort;
    for (const auto& language : languages) {
        const QString tag = QString::fromLatin1(language.tag) + QStringLiteral("-guide-");
        path = m_folder + "/guide-" + language.tag + ".csv";
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const QByteArray shop(language.shop);
            file.write("\xEF\xBB\xBF"
                       "label,phone1,phone2,mode,address,prefix,gateway\r\n" +
                       shop + " 12,0912345678,0987654321,static,192.168.1.31,24,192.168.1.1\r\n" +
                       shop + " 15,0912345678,,static,192.168.1.32,24,192.168.1.1\r\n" + shop +
                       " 21,0933111222,0987654321,dhcp,,,\r\n");
        }
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        showWindow();
        click(language.button);
        setRow(0, QStringLiteral("0912345678"));
        setRow(1, QStringLiteral("0987654321"));
        choose(ObjectNames::kPhoneCountBox, QStringLiteral("2"));
        get(ObjectNames::kTimeZoneBox)->setFocus();
        saveShot(tag + "ready");
        click(ObjectNames::kSetConfigButton);
        QTest::qWait(17 * 20); // past the hint after 15 of the window's seconds
        saveShot(tag + "hint");
        announce();
        QTest::qWait(50);
        saveShot(tag + "configured");
        m_messages.clear(); // the one device's message box

        auto* bar = m_window->findChild<QMenuBar*>();
        bar->setActiveAction(bar->actions().value(0));
        QTest::qWait(50);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            saveShot(tag + "file-menu", popup);
            popup->close();
        }
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String(ObjectNames::kOpenWorkSheetAction))
                action->trigger();
        }
        saveShot(tag + "sheet");
        QTest::qWait(11 * 20); // the first device's hold-off is over: the same address is new
        click(ObjectNames::kSetConfigButton);
        announce();
        QTest::qWait(60);
        click(ObjectNames::kStopButton);
        m_window->findChild<QAction*>(QLatin1String(ObjectNames::kSessionLogAction))->trigger();
        if (auto* log = m_window->findChild<QDialog*>(ObjectNames::kSessionLogWindow)) {
            saveShot(tag + "session-log", log);
            log->close();
        }
    }
    FileDialogs::setTestHook({});
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
}

} // namespace
