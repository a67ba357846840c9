#include "ui/main_window.h"

#include "provisioning/provisioning_session.h"
#include "translations/translations.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/app_settings.h"
#include "ui/file_actions.h"
#include "ui/help_texts.h"
#include "ui/language_buttons.h"
#include "ui/messages.h"
#include "ui/object_names.h"
#include "ui/records_saver.h"
#include "ui/session_log_model.h"
#include "ui/session_log_window.h"
#include "ui/session_messages.h"
#include "ui/settings_form.h"
#include "ui/status_view.h"
#include "ui/system_menu.h"
#include "ui/user_guide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

namespace {

QPushButton* newButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

MainWindow::MainWindow(quint16 devicePort, std::chrono::milliseconds timeUnit, QWidget* parent)
    : QMainWindow(parent),
      m_session(new ProvisioningSession(scaledRunOptions(devicePort, timeUnit), timeUnit, this)),
      m_log(new SessionLogModel(m_session, this)), m_saver(new RecordsSaver(m_session, this))
{
    // A main window: in the task bar, with a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(appIcon());

    auto* central = new QWidget(this);
    m_settings = new SettingsForm(central);
    m_status = new StatusView(m_session, central);
    m_several = new QCheckBox(central);
    m_several->setObjectName(QLatin1String(ObjectNames::kSeveralDevicesCheck));
    setMenuBar(createMenuBar());
    createControls(m_settings);
    auto* column = new QVBoxLayout(central);
    // Margins and spaces tighter than the style's, so the window fits a laptop screen at 150 %.
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addWidget(m_settings);
    column->addWidget(m_several, 0, Qt::AlignLeft);
    column->addWidget(m_status);
    setCentralWidget(central);
    // The window takes the size its contents need, in either language.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    chainTabOrder();

    connect(m_setConfig, &QPushButton::clicked, this, &MainWindow::onSetConfigClicked);
    connect(m_stop, &QPushButton::clicked, m_session, &ProvisioningSession::stop);
    connect(m_configMode, &QPushButton::clicked, this, &MainWindow::onConfigModeHelp);
    connect(m_session, &ProvisioningSession::runningChanged, this, &MainWindow::updateControls);
    connect(m_session, &ProvisioningSession::nextAddressChanged, m_settings,
            &SettingsForm::showNextAddress);
    connect(m_session, &ProvisioningSession::addressesUsedUp, m_settings,
            &SettingsForm::clearAddress);
    connect(m_session, &ProvisioningSession::sheetChanged, this, [this] {
        // The form shows the row the next device gets, as it will be sent.
        if (const WorkSheetRow* row = m_session->nextRow())
            m_settings->showProfile(row->profile);
        updateControls();
    });
    connect(m_session, &ProvisioningSession::deviceConfigured, this, &MainWindow::updateControls);
    new SessionMessages(m_session, this);
    connect(m_saver, &RecordsSaver::logSaved, m_status, &StatusView::showLogSaved);
    connect(m_saver, &RecordsSaver::reportSaved, m_status, &StatusView::showReportSaved);
    connect(m_fileActions, &FileActions::settingsFileUsed, m_status, &StatusView::showSettingsFile);
    retranslate();
    updateControls();
    // The language chosen at the last start; English the first time.
    Translations::use(AppSettings::language());
}

void MainWindow::openFiles(const QStringList& paths)
{
    m_fileActions->openFiles(paths);
}

MainWindow::~MainWindow() = default;

// The window's controls beside and below the network group: the logo and Config Mode in the
// middle, Set Config, Stop and the language buttons at the right, the hint under the group.
void MainWindow::createControls(QWidget* page)
{
    m_setConfig = newButton(ObjectNames::kSetConfigButton, page);
    m_stop = newButton(ObjectNames::kStopButton, page);
    m_configMode = newButton(ObjectNames::kConfigModeButton, page);
    m_logo = new QLabel(page);
    m_logo->setObjectName(QLatin1String(ObjectNames::kLogoLabel));
    m_logo->setAlignment(Qt::AlignCenter);
    m_hint = new QLabel(page);
    m_hint->setObjectName(QLatin1String(ObjectNames::kLabelConfigModeHint));
    // Where a device in configuration mode answers, the same in every language.
    auto* deviceAddress = new QLabel(QStringLiteral("Vantrel IP: 192.168.1.200"), page);
    deviceAddress->setObjectName(QLatin1String(ObjectNames::kLabelDeviceAddress));

    m_languages = new LanguageButtons(page);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(deviceAddress);
    right->addWidget(m_setConfig);
    right->addWidget(m_stop);
    right->addStretch(1);
    right->addWidget(m_languages);
    QGridLayout* middle = m_settings->networkGrid();
    middle->addWidget(m_logo, 0, 1, Qt::AlignCenter);
    middle->addWidget(m_hint, 1, 0);
    middle->addWidget(m_configMode, 1, 1, Qt::AlignCenter);
    middle->addLayout(right, 0, 2, 2, 1);
}

// The keyboard's path through the window, which its users know, then the check box below it:
// from the gateway on round to the address mode. The address fields, with the prefix between
// them, keep the order they were made in: moved, a field would part from its octets.
void MainWindow::chainTabOrder()
{
    QWidget* previous = m_settings->gatewayInput()->focusProxy();
    const auto chain = [this, &previous](std::initializer_list<QWidget*> path) {
        for (QWidget* next : path) {
            setTabOrder(previous, next);
            previous = next;
        }
    };
    chain({m_settings->screenOffInput(), m_configMode, m_languages->englishButton(),
           m_languages->chineseButton(), m_settings->cidrButton(), m_several,
           m_settings->timeZoneInput()});
    previous = m_settings->chainPhones(previous);
    chain({m_setConfig, m_stop, m_settings->addressModeInput()});
    // The path's first stop has the focus when the window opens.
    m_settings->timeZoneInput()->setFocus();
}

QMenuBar* MainWindow::createMenuBar()
{
    auto* bar = new QMenuBar(this);
    m_fileMenu = bar->addMenu(QString());
    m_fileActions = new FileActions(m_session, m_settings, m_several, m_fileMenu, this);
    m_fileMenu->addSeparator();
    // A new customer: the next report starts empty, the sheet is closed (the form is the user's).
    m_newJob = m_fileMenu->addAction(QString(), this, [this] {
        m_saver->startNewJob();
        updateControls();
    });
    m_showLog = m_fileMenu->addAction(QString(), this, &MainWindow::showLogWindow);
    m_saveLog = m_fileMenu->addAction(QString(), m_saver, &RecordsSaver::saveLog);
    m_saveReport = m_fileMenu->addAction(QString(), m_saver, &RecordsSaver::saveReport);
    // Named for tests and accessibility tools; readers announce each entry's text.
    m_showLog->setObjectName(QLatin1String(ObjectNames::kSessionLogAction));
    m_saveReport->setObjectName(QLatin1String(ObjectNames::kSaveReportAction));
    m_newJob->setObjectName(QLatin1String(ObjectNames::kNewJobAction));
    m_fileMenu->addSeparator();
    m_quit =
        m_fileMenu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
    m_quit->setMenuRole(QAction::QuitRole);
    m_helpMenu = bar->addMenu(QString());
    m_guide = new UserGuide(this);
    m_userGuideItem =
        m_helpMenu->addAction(QString(), QKeySequence(Qt::Key_F1), m_guide, &UserGuide::open);
    m_userGuideItem->setObjectName(QLatin1String(ObjectNames::kUserGuideAction));
    m_configModeItem = m_helpMenu->addAction(QString(), this, &MainWindow::onConfigModeHelp);
    m_cidrItem = m_helpMenu->addAction(QString(), m_settings, &SettingsForm::showCidrHelp);
    m_aboutItem = m_helpMenu->addAction(QString(), this, &MainWindow::onAbout);
    m_aboutItem->setMenuRole(QAction::AboutRole);
    return bar;
}

// Every text of the window's own that follows the language; the parts retranslate themselves.
void MainWindow::retranslate()
{
    // The title keeps the version and build stamp the device's users know; this program's
    // version is in the About box and the executable's version resource.
    setWindowTitle(
        tr("4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)"));
    m_fileMenu->setTitle(tr("&File"));
    m_fileActions->retranslate();
    m_saveReport->setText(tr("Save Re&port…"));
    m_newJob->setText(tr("New &Job"));
    m_showLog->setText(tr("Session &Log"));
    m_saveLog->setText(tr("Sa&ve Session Log…"));
    m_quit->setText(tr("&Quit"));
    m_helpMenu->setTitle(tr("&Help"));
    m_userGuideItem->setText(tr("&User Guide"));
    m_configModeItem->setText(tr("&Config Mode"));
    m_cidrItem->setText(tr("C&IDR"));
    m_aboutItem->setText(tr("&About Quorvane…"));
    if (m_aboutEntry)
        retranslateAboutEntry(m_aboutEntry);
    m_setConfig->setText(tr("Set Config"));
    m_stop->setText(tr("Stop"));
    m_configMode->setText(tr("Config Mode"));
    m_hint->setText(tr("This tool needs set device to Config mode first."));
    m_several->setText(tr("Configure several devices"));
    m_settings->retranslate();
    m_status->retranslate();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        layOut();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The system menu exists once the window has its native handle; the logo is drawn for the
    // screen the window opens on.
    if (!m_shown) {
        m_shown = true;
        if (!addAboutToSystemMenu(this))
            m_aboutEntry = addAboutToContextMenu(this, [this] { onAbout(); });
        const QPixmap logo = logoPixmap(devicePixelRatioF());
        if (!logo.isNull()) // without a usable logo the picture simply stays empty
            m_logo->setPixmap(logo);
    }
    QMainWindow::showEvent(event);
    layOut();
}

// The system menu's About entry: chosen with the mouse or from the keyboard (Alt+Space), its
// command reaches the window here.
bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (isAboutCommand(eventType, message)) {
        onAbout();
        *result = 0;
        return true;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

// Lays the window out at once, not at the next event: the groups, then the window. Shown or after
// a language switch, it is whole when the call returns.
void MainWindow::layOut()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    centralWidget()->layout()->activate();
    layout()->activate();
}

// The one place that sets what is usable: idle or sending, with a work sheet or without. While a
// sheet is open the form shows its next row and cannot be edited: what it shows is what is sent.
void MainWindow::updateControls()
{
    const bool sending = m_session->isRunning();
    const bool sheet = m_session->hasSheet();
    const bool rowLeft = m_session->nextRow() != nullptr;
    // Keyboard focus follows from the button that is switched off to the one that takes over.
    QPushButton* now = sending ? m_stop : m_setConfig;
    QPushButton* done = sending ? m_setConfig : m_stop;
    now->setEnabled(sending || !sheet || rowLeft);
    if (done->hasFocus() && now->isEnabled())
        now->setFocus();
    done->setEnabled(false);
    m_settings->setLocked(sending || sheet);
    m_several->setEnabled(!sending);
    FileActions::States files;
    files.settingsFiles = !sending && !sheet;
    files.openSheet = !sending;
    files.skipRow = !sending && rowLeft;
    files.startAtRow = !sending && sheet;
    files.closeSheet = !sending && sheet;
    m_fileActions->setStates(files);
    m_newJob->setEnabled(!sending);
    m_saveReport->setEnabled(!m_session->records().isEmpty());
}

void MainWindow::onSetConfigClicked()
{
    if (m_session->hasSheet()) {
        // A row configured already in this session is sent again only when the user says so;
        // otherwise the run passes over the rows done.
        const WorkSheetRow* row = m_session->nextRow();
        const bool redo = row && m_session->isRowDone(*row) &&
                          Messages::confirm(this, tr("Row %1 (%2) was configured already in this "
                                                     "session. Send it again?")
                                                      .arg(row->row)
                                                      .arg(QString::fromStdString(row->label)));
        m_session->setRedoRows(redo);
        if (const WorkSheetRow* next = m_session->nextRow())
            m_session->start(next->profile, m_several->isChecked());
        return;
    }
    if (const std::optional<Profile> profile = m_settings->takeProfile())
        m_session->start(*profile, m_several->isChecked());
}

void MainWindow::showLogWindow()
{
    if (!m_logWindow) {
        m_logWindow = new SessionLogWindow(m_log, this);
        connect(m_logWindow, &SessionLogWindow::saveRequested, m_saver, &RecordsSaver::saveLog);
    }
    m_logWindow->show();
    m_logWindow->raise();
    m_logWindow->activateWindow();
}

// Quitting with devices the saved log does not hold asks first; the wait, if any, ends silently.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_saver->mayQuit()) {
        event->ignore();
        return;
    }
    m_session->stop();
    event->accept();
}

void MainWindow::onAbout()
{
    AboutDialog(this).exec();
}

void MainWindow::onConfigModeHelp()
{
    Messages::show(this, configModeHelpText());
}

} // namespace quorvane
