#include "tests/window_driver.h"

#include "ui/about_dialog.h"
#include "ui/application.h"
#include "ui/file_dialogs.h"
#include "ui/load_numbers_dialog.h"
#include "ui/report_document.h"
#include "ui/run_controller.h"
#include "ui/session_log_model.h"
#include "ui/system_menu.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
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
        m_dlg = std::make_unique<MainWindow>(m_port, 20ms);
    }

    void Save(const QString& name, QWidget* widget = nullptr)
    {
        QApplication::processEvents();
        const QString file = m_folder + '/' + name + ".png";
        EXPECT_TRUE((widget ? widget : m_dlg.get())->grab().save(file)) << file.toStdString();
    }

    QString m_folder;
};

TEST_F(Screenshots, EveryStatusInBothLanguages)
{
    Show();
    for (const char* language : {"IDC_ENGLISH", "IDC_CHINESE"}) {
        const QString tag = QString::fromLatin1(language).mid(4).toLower();
        m_dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
        Get("IDC_TIMEZONE")->setFocus();
        Click(language);
        Save(tag + "-ready");
        Click("IDC_SET_CONFIG");
        QUdpSocket junk;
        junk.bind(QHostAddress(QStringLiteral("127.0.0.9")), 0);
        junk.writeDatagram(QByteArray("\x01", 1), QHostAddress::LocalHost, Port());
        QTest::qWait(40 * 20);
        Save(tag + "-waiting");
        Click("IDC_STOP");
        Click("IDC_SET_CONFIG");
        QTest::qWait(17 * 20);
        Save(tag + "-hint");
        Announce();
        QTest::qWait(50);
        Save(tag + "-configured");

        QTest::mouseClick(Get("severalDevices"), Qt::LeftButton);
        Choose("IDC_ADDR_MODE", "Static IP");
        Type("IDC_IP", "192.168.1.10");
        Type("IDC_GATEWAY", "192.168.1.1");
        Click("IDC_SET_CONFIG");
        Announce();
        QTest::qWait(60);
        Save(tag + "-several");
        Click("IDC_STOP");
        QTest::mouseClick(Get("severalDevices"), Qt::LeftButton);
        Choose("IDC_ADDR_MODE", "DHCP");

        {
            // A window whose port another program holds.
            QUdpSocket holder;
            holder.bind(QHostAddress::AnyIPv4, 0);
            MainWindow busy(holder.localPort(), 20ms);
            busy.show();
            QTest::mouseClick(busy.findChild<QWidget*>("IDC_SET_CONFIG"), Qt::LeftButton);
            QTest::qWait(50);
            Save(tag + "-port-in-use", &busy);
        }

        // The menus by their place in the bar: file names in ASCII, which a system whose file
        // names cannot hold Chinese (Wine under an unknown locale) still takes.
        auto* bar = m_dlg->findChild<QMenuBar*>();
        for (int i = 0; i < bar->actions().size(); ++i) {
            bar->setActiveAction(bar->actions()[i]);
            QTest::qWait(50);
            if (QWidget* popup = QApplication::activePopupWidget()) {
                Save(tag + "-menu-" + QString::number(i + 1), popup);
                popup->close();
            }
        }
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (QString(action->text())
                    .remove('&')
                    .startsWith(language[4] == 'E' ? "Session Log" : "工作記錄"))
                action->trigger();
        }
        if (auto* log = m_dlg->findChild<QDialog*>("sessionLog")) {
            Save(tag + "-session-log", log);
            log->close();
        }
        // The port-in-use message as its box shows it, and Qt's own file dialog.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvane"),
                        m_messages.value(m_messages.size() - 1), QMessageBox::Ok, m_dlg.get());
        box.show();
        Save(tag + "-message", &box);
        box.close();
        QFileDialog files(m_dlg.get(), QStringLiteral("Open Settings"), QDir::tempPath(),
                          QCoreApplication::translate("quorvane::MainWindow",
                                                      "Quorvane settings (*.json);;All files (*)"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.show();
        Save(tag + "-file-dialog", &files);
        files.close();
        m_messages.clear();

        // The Load dialog and About as they open.
        WhenShown<LoadNumbersDialog>([this, tag](LoadNumbersDialog* dialog) {
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("IDC_MULTI_TEXT"))
                ->setPlainText(QStringLiteral("0912345678\n0987654321\n"));
            Save(tag + "-load", dialog);
            dialog->reject();
        });
        Click("IDC_LOAD");
        WhenShown<AboutDialog>([this, tag](AboutDialog* box) {
            Save(tag + "-about", box);
            box->reject();
        });
        for (QAction* entry : m_dlg->actions())
            entry->trigger(); // the About entry, where there is no system menu
#ifdef Q_OS_WIN
        if (m_dlg->actions().isEmpty()) // the system menu's, as the menu hands it over
            SendMessageW(reinterpret_cast<HWND>(m_dlg->winId()), WM_SYSCOMMAND, kAboutCommand, 0);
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
    Show();
    for (const char* language : {"IDC_ENGLISH", "IDC_CHINESE"}) {
        const QString tag = QString::fromLatin1(language).mid(4).toLower();
        m_dlg = std::make_unique<MainWindow>(m_port, 20ms);
        Show();
        Click(language);
        auto* bar = m_dlg->findChild<QMenuBar*>();
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("openWorkSheet"))
                action->trigger();
        }
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("skipRow"))
                action->trigger();
        }
        Save(tag + "-sheet-ready");
        Click("IDC_SET_CONFIG");
        Announce();
        QTest::qWait(60);
        Save(tag + "-sheet-waiting");
        Click("IDC_STOP");
        bar->setActiveAction(bar->actions().value(0));
        QTest::qWait(50);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            Save(tag + "-sheet-menu-file", popup);
            popup->close();
        }
        auto* run = m_dlg->findChild<RunController*>();
        run->showLogWindow();
        if (auto* log = m_dlg->findChild<QDialog*>("sessionLog")) {
            Save(tag + "-sheet-session-log", log);
            log->close();
        }
        ReportDocument report(run->log()->log().rows());
        report.setSheetFile(QStringLiteral("shops.csv"));
        QFile pdf(m_folder + "/report-" + tag + ".pdf");
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(report.toPdf());
    }
    FileDialogs::setTestHook({});
}

} // namespace
