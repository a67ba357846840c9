#include "ui/main_window.h"

#include "provisioning/settings_file.h"
#include "provisioning/work_sheet_file.h"
#include "translations/translations.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/app_settings.h"
#include "ui/file_dialogs.h"
#include "ui/file_error_text.h"
#include "ui/file_opener.h"
#include "ui/help_texts.h"
#include "ui/messages.h"
#include "ui/new_work_sheet.h"
#include "ui/phone_list_editor.h"
#include "ui/recent_files.h"
#include "ui/run_controller.h"
#include "ui/session_log_model.h"
#include "ui/settings_form.h"
#include "ui/system_menu.h"
#include "ui/user_guide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvane {

namespace {

// The keyboard's path through the window as in the original, then the check box below it: from
// the gateway's first octet on round to the address mode. The address fields, with the prefix
// between them, keep the order they were made in: moved, a field would part from its octets.
const char* const kTabOrder[] = {
    "IDC_SCREEN_OFF",  "IDC_CFG_MODE",   "IDC_ENGLISH",  "IDC_CHINESE",
    "IDC_CIDR",        "severalDevices", "IDC_TIMEZONE", "IDC_PHONE_LIST",
    "IDC_PHONE_COUNT", "IDC_LOAD",       "IDC_ROW_NO",   "IDC_PHONE",
    "IDC_SET_PHONE",   "IDC_SET_CONFIG", "IDC_STOP",     "IDC_ADDR_MODE"};

// A menu text without its mnemonic, for the title of the dialog it opens.
QString StripMnemonic(QString text)
{
    text.remove(QRegularExpression(QStringLiteral(R"(\(&\w\)|&)")));
    return text.remove(QStringLiteral("…"));
}

QPushButton* NewButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

MainWindow::MainWindow(quint16 devicePort, std::chrono::milliseconds timeUnit, QWidget* parent)
    : QDialog(parent), m_phones(new PhoneListEditor(this)),
      m_settings(new SettingsForm(m_phones, this)),
      m_run(new RunController(devicePort, timeUnit, this))
{
    // A main window: in the task bar, with a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(AppIcon());

    m_several = new QCheckBox(this);
    m_several->setObjectName(QStringLiteral("severalDevices"));
    auto* column = new QVBoxLayout(this);
    // Margins and spaces tighter than the style's, so the window fits a laptop screen at 150 %.
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->setMenuBar(createMenuBar());
    column->addWidget(createPage());
    column->addWidget(m_several, 0, Qt::AlignLeft);
    column->addWidget(m_run->statusArea());
    // The window takes the size its contents need, in either language.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // The parts are made one after another, not in this order.
    QWidget* previous = findChild<QWidget*>(QStringLiteral("IDC_GATEWAY"))->focusProxy();
    for (const char* name : kTabOrder) {
        QWidget* next = findChild<QWidget*>(QLatin1String(name));
        setTabOrder(previous, next);
        previous = next;
    }
    // The path's first stop has the focus when the window opens.
    findChild<QWidget*>(QStringLiteral("IDC_TIMEZONE"))->setFocus();

    connect(m_setConfig, &QPushButton::clicked, this, &MainWindow::onSetConfigClicked);
    connect(m_stop, &QPushButton::clicked, this, &MainWindow::onStopClicked);
    connect(m_configMode, &QPushButton::clicked, this, &MainWindow::onConfigModeHelp);
    connect(m_run, &RunController::runningChanged, this, &MainWindow::updateControls);
    connect(m_run, &RunController::nextAddressChanged, m_settings, &SettingsForm::showNextAddress);
    connect(m_run, &RunController::addressesUsedUp, m_settings, &SettingsForm::clearAddress);
    connect(m_run, &RunController::sheetChanged, this, [this] {
        showSheetRow();
        updateControls();
    });
    // Save Report waits for the first device.
    connect(m_run->log(), &QAbstractItemModel::rowsInserted, this, &MainWindow::updateControls);
    // Files dropped on the window or chosen from Open Recent open as the menu entries open them.
    m_files = new FileOpener(
        this, m_openSettings, [this](const QString& path) { openSettingsFile(path); }, m_openSheet,
        [this](const QString& path) { openWorkSheetFile(path); });
    connect(m_recent, &RecentFilesMenu::fileChosen, m_files, &FileOpener::open);
    retranslate();
    updateControls();
    // The language chosen at the last start; English the first time.
    Translations::use(AppSettings::language());
}

void MainWindow::openFiles(const QStringList& paths)
{
    m_files->openAll(paths);
}

// The controls between the menu bar and the check box, in the original's arrangement: the time
// zone row, the phone group, then the network group and the configuration-mode hint at the left,
// the logo and Config Mode in the middle, Set Config, Stop and the language buttons at the right.
QWidget* MainWindow::createPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("IDD_MAIN"));
    m_setConfig = NewButton("IDC_SET_CONFIG", page);
    m_stop = NewButton("IDC_STOP", page);
    m_configMode = NewButton("IDC_CFG_MODE", page);
    m_logo = new QLabel(page);
    m_logo->setObjectName(QStringLiteral("IDC_LOGO"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_hint = new QLabel(page);
    m_hint->setObjectName(QStringLiteral("IDC_LBL_CFG_HINT"));
    // The original's address of the device in configuration mode, the same in every language.
    auto* deviceAddress = new QLabel(QStringLiteral("Vantrel IP: 192.168.1.200"), page);
    deviceAddress->setObjectName(QStringLiteral("labelDeviceAddress"));

    auto* languages = new QGroupBox(page);
    languages->setObjectName(QStringLiteral("languageGroup"));
    auto* languageColumn = new QVBoxLayout(languages);
    languageColumn->setContentsMargins(6, 4, 6, 6);
    languageColumn->setSpacing(4);
    const struct {
        const char* name;
        const char* text;
        const char* locale;
    } languageButtons[] = {{"IDC_ENGLISH", "English", ""}, {"IDC_CHINESE", "中文", "zh_TW"}};
    for (const auto& language : languageButtons) {
        QPushButton* button = NewButton(language.name, languages);
        button->setText(QString::fromUtf8(language.text));
        // The language buttons switch the whole program; every window follows by itself.
        const QString locale = QString::fromLatin1(language.locale);
        connect(button, &QPushButton::clicked, this, [locale] {
            Translations::use(locale);
            AppSettings::setLanguage(locale);
        });
        languageColumn->addWidget(button);
    }

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(deviceAddress);
    right->addWidget(m_setConfig);
    right->addWidget(m_stop);
    right->addStretch(1);
    right->addWidget(languages);
    auto* middle = new QGridLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setVerticalSpacing(4);
    middle->addWidget(m_settings->networkGroup(), 0, 0);
    middle->addWidget(m_logo, 0, 1, Qt::AlignCenter);
    middle->addWidget(m_hint, 1, 0);
    middle->addWidget(m_configMode, 1, 1, Qt::AlignCenter);
    middle->addLayout(right, 0, 2, 2, 1);
    middle->setColumnStretch(0, 1);

    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    rows->addWidget(m_settings->timeRow());
    rows->addWidget(m_phones);
    rows->addLayout(middle);
    return page;
}

QMenuBar* MainWindow::createMenuBar()
{
    auto* bar = new QMenuBar(this);
    m_fileMenu = bar->addMenu(QString());
    m_openSettings = m_fileMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                           &MainWindow::onOpenSettings);
    m_saveSettings = m_fileMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                           &MainWindow::onSaveSettings);
    m_recent = new RecentFilesMenu(this);
    m_fileMenu->addMenu(m_recent);
    m_fileMenu->addSeparator();
    m_newSheet = m_fileMenu->addAction(QString(), this, &MainWindow::onNewWorkSheet);
    m_newSheet->setObjectName(QStringLiteral("newWorkSheet"));
    m_openSheet = m_fileMenu->addAction(QString(), this, &MainWindow::onOpenWorkSheet);
    m_skipRow = m_fileMenu->addAction(QString(), m_run, &RunController::skipRow);
    m_startAtRow = m_fileMenu->addAction(QString(), this, &MainWindow::onStartAtRow);
    m_closeSheet = m_fileMenu->addAction(QString(), this, &MainWindow::onCloseWorkSheet);
    m_fileMenu->addSeparator();
    m_showLog = m_fileMenu->addAction(QString(), m_run, &RunController::showLogWindow);
    m_saveLog = m_fileMenu->addAction(QString(), m_run, &RunController::saveLog);
    m_saveReport = m_fileMenu->addAction(QString(), m_run, &RunController::saveReport);
    // Named for tests and accessibility tools; readers announce each entry's text.
    m_openSheet->setObjectName(QStringLiteral("openWorkSheet"));
    m_skipRow->setObjectName(QStringLiteral("skipRow"));
    m_startAtRow->setObjectName(QStringLiteral("startAtRow"));
    m_closeSheet->setObjectName(QStringLiteral("closeWorkSheet"));
    m_saveReport->setObjectName(QStringLiteral("saveReport"));
    m_fileMenu->addSeparator();
    m_quit =
        m_fileMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
    m_quit->setMenuRole(QAction::QuitRole);
    m_helpMenu = bar->addMenu(QString());
    m_guide = new UserGuide(this);
    m_userGuideItem =
        m_helpMenu->addAction(QString(), QKeySequence(Qt::Key_F1), m_guide, &UserGuide::open);
    m_userGuideItem->setObjectName(QStringLiteral("userGuide"));
    m_configModeItem = m_helpMenu->addAction(QString(), this, &MainWindow::onConfigModeHelp);
    m_cidrItem = m_helpMenu->addAction(QString(), this, [this] {
        for (const QString& table : CidrHelpTexts())
            Messages::show(this, table);
    });
    m_aboutItem = m_helpMenu->addAction(QString(), this, &MainWindow::onAbout);
    m_aboutItem->setMenuRole(QAction::AboutRole);
    return bar;
}

// Every text of the window's own that follows the language; the parts retranslate themselves.
void MainWindow::retranslate()
{
    // The original's title with its own version and build stamp, kept as it was; this program's
    // version is in the About box and the executable's version resource.
    setWindowTitle(
        tr("4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)"));
    m_fileMenu->setTitle(tr("&File"));
    m_openSettings->setText(tr("&Open Settings…"));
    m_saveSettings->setText(tr("&Save Settings As…"));
    m_newSheet->setText(tr("&New Work Sheet…"));
    m_openSheet->setText(tr("Open &Work Sheet…"));
    m_skipRow->setText(tr("Skip &Row"));
    m_startAtRow->setText(tr("S&tart at Row…"));
    m_closeSheet->setText(tr("&Close Work Sheet"));
    m_saveReport->setText(tr("Save Re&port…"));
    m_showLog->setText(tr("Session &Log"));
    m_saveLog->setText(tr("Sa&ve Session Log…"));
    m_quit->setText(tr("&Quit"));
    m_helpMenu->setTitle(tr("&Help"));
    m_userGuideItem->setText(tr("&User Guide"));
    m_configModeItem->setText(tr("&Config Mode"));
    m_cidrItem->setText(tr("C&IDR"));
    m_aboutItem->setText(tr("&About Quorvane…"));
    if (m_aboutEntry)
        RetranslateAboutEntry(m_aboutEntry);
    m_setConfig->setText(tr("Set Config"));
    m_stop->setText(tr("Stop"));
    m_configMode->setText(tr("Config Mode"));
    m_hint->setText(tr("This tool needs set device to Config mode first."));
    m_several->setText(tr("Configure several devices"));
    m_settings->retranslate();
    m_phones->retranslate();
    m_run->retranslate();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        layOut();
    }
    QDialog::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The system menu exists once the window has its native handle; the logo is drawn for the
    // screen the window opens on.
    if (!m_shown) {
        m_shown = true;
        if (!AddAboutToSystemMenu(this))
            m_aboutEntry = AddAboutToContextMenu(this, [this] { onAbout(); });
        const QPixmap logo = LogoPixmap(devicePixelRatioF());
        if (!logo.isNull()) // without a usable logo the picture simply stays empty
            m_logo->setPixmap(logo);
    }
    QDialog::showEvent(event);
    layOut();
}

// The system menu's About entry: chosen with the mouse or from the keyboard (Alt+Space), its
// command reaches the window here.
bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (IsAboutCommand(eventType, message)) {
        onAbout();
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}

// Lays the window out at once, not at the next event: the groups, then the window. Shown or after
// a language switch, it is whole when the call returns.
void MainWindow::layOut()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
}

// The one place that sets what is usable: idle or sending, with a work sheet or without. While a
// sheet is open the form shows its next row and cannot be edited: what it shows is what is sent.
void MainWindow::updateControls()
{
    const bool sending = m_run->isRunning();
    const bool sheet = m_run->hasSheet();
    const bool rowLeft = m_run->nextRow() != nullptr;
    // Keyboard focus follows from the button that is switched off to the one that takes over.
    QPushButton* now = sending ? m_stop : m_setConfig;
    QPushButton* done = sending ? m_setConfig : m_stop;
    now->setEnabled(sending || !sheet || rowLeft);
    if (done->hasFocus() && now->isEnabled())
        now->setFocus();
    done->setEnabled(false);
    m_settings->setLocked(sending || sheet);
    m_phones->setLocked(sending || sheet);
    m_several->setEnabled(!sending);
    m_openSettings->setEnabled(!sending && !sheet);
    m_saveSettings->setEnabled(!sending && !sheet);
    m_openSheet->setEnabled(!sending);
    m_skipRow->setEnabled(!sending && rowLeft);
    m_startAtRow->setEnabled(!sending && sheet);
    m_closeSheet->setEnabled(!sending && sheet);
    m_saveReport->setEnabled(!m_run->log()->log().isEmpty());
}

void MainWindow::onSetConfigClicked()
{
    if (m_run->hasSheet()) {
        if (const WorkSheetRow* row = m_run->nextRow())
            m_run->start(row->profile, m_several->isChecked());
        return;
    }
    const std::optional<quorvane::Profile> profile = m_settings->takeProfile();
    if (profile)
        m_run->start(*profile, m_several->isChecked());
}

// Reads and checks a work sheet whole; its rows take the form's own values for the cells they
// leave empty, so those must be sendable. A sheet that cannot be used changes nothing.
void MainWindow::onOpenWorkSheet()
{
    const QString path = FileDialogs::openFile(this, StripMnemonic(m_openSheet->text()),
                                               tr("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty())
        openWorkSheetFile(path);
}

void MainWindow::openWorkSheetFile(const QString& path)
{
    const std::optional<quorvane::Profile> base =
        m_run->hasSheet() ? m_sheetBase : m_settings->takeProfile();
    if (!base)
        return;
    WorkSheetFile file = ReadWorkSheetFile(path, *base);
    const QString name = QFileInfo(path).fileName();
    file.fileName = name;
    if (!file.accepted()) {
        Messages::show(this, file.refusalText());
        return;
    }
    if (!m_run->hasSheet()) {
        m_ownValues = m_settings->formValues();
        m_sheetBase = base;
        m_ownSeveral = m_several->isChecked();
    }
    // A sheet is for one device after another; the user may still take them one at a time.
    m_several->setChecked(true);
    m_run->openSheet(name, file.sheet.rows);
    AppSettings::addRecentFile(path);
}

// A new sheet whose example row holds what Set Config would send now.
void MainWindow::onNewWorkSheet()
{
    const std::optional<quorvane::Profile> example =
        m_run->hasSheet() ? m_sheetBase : m_settings->takeProfile();
    QString path;
    if (example && NewWorkSheet::create(this, StripMnemonic(m_newSheet->text()), *example, &path))
        AppSettings::addRecentFile(path);
}

void MainWindow::onCloseWorkSheet()
{
    m_run->closeSheet();
    if (m_ownValues)
        m_settings->showFormValues(*m_ownValues);
    m_several->setChecked(m_ownSeveral);
    m_ownValues.reset();
    m_sheetBase.reset();
    updateControls();
}

// Chooses the row the next device gets.
void MainWindow::onStartAtRow()
{
    const int rows = m_run->sheetRowCount();
    if (rows == 0)
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("startAtRow"));
    dialog.setWindowTitle(StripMnemonic(m_startAtRow->text()));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(tr("Row the next device gets (1 to %1):").arg(rows));
    dialog.setIntRange(1, rows);
    dialog.setIntValue(qMin(m_run->nextSheetRow() + 1, rows));
    if (dialog.exec() == QDialog::Accepted)
        m_run->startAtRow(dialog.intValue() - 1);
}

// The form shows the row the next device gets, as it will be sent.
void MainWindow::showSheetRow()
{
    if (const WorkSheetRow* row = m_run->nextRow())
        m_settings->showProfile(row->profile);
}

void MainWindow::onStopClicked()
{
    m_run->stop();
}

// Fills the fields from a settings file as if the user had typed them; a file that cannot be
// taken changes nothing.
void MainWindow::onOpenSettings()
{
    const QString path = FileDialogs::openFile(this, StripMnemonic(m_openSettings->text()),
                                               tr("Quorvane settings (*.json);;All files (*)"));
    if (!path.isEmpty())
        openSettingsFile(path);
}

void MainWindow::openSettingsFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString cannotOpen = tr("Cannot open the settings in %1:\n%2\nNothing was changed.");
    // A named pipe would keep the window waiting for a writer: only regular files are read.
    const PathKind kind = KindOfTarget(path);
    if (kind != PathKind::Missing && kind != PathKind::RegularFile) {
        Messages::show(this, cannotOpen.arg(name, NotARegularFileText(kind)));
        return;
    }
    const quorvane::ProfileResult result = ReadProfileFile(path);
    if (!result.profile) {
        Messages::show(this, cannotOpen.arg(name, QString::fromStdString(result.error)));
        return;
    }
    m_settings->showProfile(*result.profile);
    m_run->showSettingsFile(name, false);
    AppSettings::addRecentFile(path);
}

// Saves what Set Config would send now: the counted rows only.
void MainWindow::onSaveSettings()
{
    const std::optional<quorvane::Profile> profile = m_settings->takeProfile();
    if (!profile)
        return;
    const QString path = FileDialogs::saveFile(this, StripMnemonic(m_saveSettings->text()),
                                               QStringLiteral("quorvane-settings.json"),
                                               tr("Quorvane settings (*.json);;All files (*)"));
    if (path.isEmpty())
        return;
    FileError error;
    const QString name = QFileInfo(path).fileName();
    if (!WriteProfileFile(path, *profile, &error)) {
        Messages::show(this, tr("Cannot save %1:\n%2").arg(name, FileErrorText(error)));
        return;
    }
    m_run->showSettingsFile(name, true);
    AppSettings::addRecentFile(path);
}

// Quitting with devices the saved log does not hold asks first.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_run->mayQuit()) {
        event->ignore();
        return;
    }
    m_run->end();
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void MainWindow::onAbout()
{
    AboutDialog(this).exec();
}

void MainWindow::onConfigModeHelp()
{
    Messages::show(this, ConfigModeHelpText());
}

} // namespace quorvane
