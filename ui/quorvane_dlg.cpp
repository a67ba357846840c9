#include "ui/quorvane_dlg.h"

#include "config/form_conversion.h"
#include "config/time_zones.h"
#include "provisioning/config_text.h"
#include "provisioning/provisioning_run.h"
#include "provisioning/settings_file.h"
#include "ui/about_dlg.h"
#include "ui/app_icon.h"
#include "ui/file_dialogs.h"
#include "ui/file_error_text.h"
#include "ui/help_texts.h"
#include "ui/ipv4_field.h"
#include "ui/messages.h"
#include "ui/multi_phone_num.h"
#include "ui/phone_lines.h"
#include "ui/session_log_dlg.h"
#include "ui/settings_refusal.h"
#include "ui/status_line.h"
#include "ui/system_menu.h"
#include "ui/system_reason.h"
#include "ui/translations.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

using namespace quorvane;

namespace {

enum ControlId {
    IDC_TIMEZONE = 1000,
    IDC_PHONE_LIST = 1001,
    IDC_PHONE_COUNT = 1002,
    IDC_LOAD = 1003,
    IDC_ROW_NO = 1004,
    IDC_PHONE = 1005,
    IDC_SET_PHONE = 1006,
    IDC_SET_CONFIG = 1007,
    IDC_STOP = 1008,
    IDC_LOGO = 1009,
    IDC_IP = 1010,
    IDC_ADDR_MODE = 1011,
    IDC_SCREEN_OFF = 1012,
    IDC_PREFIX = 1013,
    IDC_GATEWAY = 1014,
    IDC_CFG_MODE = 1015,
    IDC_ENGLISH = 1016,
    IDC_CHINESE = 1017,
    IDC_LBL_TIMEZONE = 1018,
    IDC_LBL_SCREEN_OFF = 1019,
    IDC_GRP_PHONES = 1020,
    IDC_LBL_COUNT = 1021,
    IDC_LBL_PHONE = 1022,
    IDC_LBL_SECONDS = 1023,
    IDC_GRP_NETWORK = 1024,
    IDC_LBL_CFG_HINT = 1025,
    IDC_CIDR = 1026,
};

// Template 102, in template order (also the tab order); positions in dialog units.
const ControlTemplate kMainControls[] = {
    {CONTROL_ID(IDC_TIMEZONE), ControlKind::ComboBox, nullptr, 48, 11, 48, 30},
    {CONTROL_ID(IDC_LBL_TIMEZONE), ControlKind::Label, "Time Zone", 7, 13, 34, 8},
    {CONTROL_ID(IDC_PHONE_LIST), ControlKind::ListView, nullptr, 13, 59, 321, 74},
    {CONTROL_ID(IDC_GRP_PHONES), ControlKind::GroupBox, "Phone Number List", 7, 30, 339, 137},
    {CONTROL_ID(IDC_PHONE_COUNT), ControlKind::ComboBox, nullptr, 104, 42, 48, 30},
    {CONTROL_ID(IDC_LBL_COUNT), ControlKind::Label, "How many phone number", 12, 44, 82, 8},
    {CONTROL_ID(IDC_LOAD), ControlKind::PushButton, "LOAD", 242, 42, 72, 14},
    {CONTROL_ID(IDC_ROW_NO), ControlKind::ReadOnlyEdit, nullptr, 51, 141, 26, 14},
    {CONTROL_ID(IDC_PHONE), ControlKind::Edit, nullptr, 153, 141, 58, 14},
    {-1, nullptr, ControlKind::Label, "No.", 26, 143, 12, 8},
    {CONTROL_ID(IDC_LBL_PHONE), ControlKind::Label, "Phone number:", 96, 143, 50, 8},
    {CONTROL_ID(IDC_SET_PHONE), ControlKind::PushButton, "Set", 224, 141, 50, 14},
    {CONTROL_ID(IDC_SET_CONFIG), ControlKind::PushButton, "Set Config", 261, 194, 77, 14},
    {CONTROL_ID(IDC_STOP), ControlKind::PushButton, "Stop", 261, 217, 77, 14},
    {CONTROL_ID(IDC_LOGO), ControlKind::Picture, nullptr, 180, 188, 15, 13},
    {CONTROL_ID(IDC_GRP_NETWORK), ControlKind::GroupBox, "Network Config", 7, 174, 159, 97},
    {CONTROL_ID(IDC_ADDR_MODE), ControlKind::ComboBox, nullptr, 51, 188, 48, 30},
    {-1, nullptr, ControlKind::Label, "DHCP", 13, 190, 19, 8},
    {-1, nullptr, ControlKind::Label, "IP", 13, 211, 8, 8},
    {CONTROL_ID(IDC_IP), ControlKind::Ipv4Field, nullptr, 51, 209, 100, 15},
    {CONTROL_ID(IDC_PREFIX), ControlKind::ComboBox, nullptr, 51, 231, 48, 30},
    {-1, nullptr, ControlKind::Label, "Subnet", 13, 233, 24, 8},
    {CONTROL_ID(IDC_GATEWAY), ControlKind::Ipv4Field, nullptr, 51, 251, 100, 15},
    {-1, nullptr, ControlKind::Label, "Gateway", 13, 253, 30, 8},
    {CONTROL_ID(IDC_SCREEN_OFF), ControlKind::Edit, nullptr, 196, 11, 40, 14},
    {CONTROL_ID(IDC_LBL_SCREEN_OFF), ControlKind::Label, "Screen Auto Off", 136, 13, 53, 8},
    {CONTROL_ID(IDC_LBL_CFG_HINT), ControlKind::Label,
     "This tool needs set device to CFG mode first.", 13, 275, 163, 8},
    {CONTROL_ID(IDC_LBL_SECONDS), ControlKind::Label, "second(s)", 243, 13, 32, 8},
    {CONTROL_ID(IDC_CFG_MODE), ControlKind::PushButton, "CFG Mode", 185, 267, 50, 14},
    {CONTROL_ID(IDC_ENGLISH), ControlKind::PushButton, "English", 281, 248, 50, 14},
    {CONTROL_ID(IDC_CHINESE), ControlKind::PushButton, "中文", 281, 268, 50, 14},
    {-1, nullptr, ControlKind::GroupBox, nullptr, 261, 238, 85, 50},
    {-1, nullptr, ControlKind::Label, "Vantrel IP: 192.168.1.200", 240, 176, 89, 8},
    {CONTROL_ID(IDC_CIDR), ControlKind::PushButton, "CIDR", 113, 230, 35, 14},
};

// No caption: the language's window title replaces any before the window is first shown.
const DialogTemplate kMainTemplate = {nullptr, 353,           295,
                                      true,    kMainControls, std::size(kMainControls)};

// The original's titles with its own version and build stamp, kept as they were; this program's
// version is in the About box and the executable's version resource.
const char* const kWindowTitle = QT_TRANSLATE_NOOP(
    "CQuorvaneDlg", "4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)");

// The phone list's column headers. The Chinese texts of this table and the next are the original
// tool's, word for word in the catalogue with its misspellings 電話號嗎 (for 電話號碼) and 營幕
// (for 螢幕), because its users and documents know them.
const char* const kColumnHeaders[] = {QT_TRANSLATE_NOOP("CQuorvaneDlg", "No."),
                                      QT_TRANSLATE_NOOP("CQuorvaneDlg", "Phone Number")};

// The controls whose text follows the interface language.
const struct {
    int id;
    const char* text;
} kControlTexts[] = {
    {IDC_LBL_TIMEZONE, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Time Zone")},
    {IDC_LBL_SCREEN_OFF, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Screen Auto Off")},
    {IDC_LBL_SECONDS, QT_TRANSLATE_NOOP("CQuorvaneDlg", "second(s)")},
    {IDC_GRP_PHONES, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Phone Number List")},
    {IDC_LBL_COUNT, QT_TRANSLATE_NOOP("CQuorvaneDlg", "How many phone number")},
    {IDC_LOAD, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Load multiple")},
    {IDC_LBL_PHONE, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Phone Number")},
    {IDC_SET_PHONE, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Set")},
    {IDC_GRP_NETWORK, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Network")},
    {IDC_SET_CONFIG, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Set Config")},
    {IDC_STOP, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Stop")},
    {IDC_CFG_MODE, QT_TRANSLATE_NOOP("CQuorvaneDlg", "Config Mode")},
    {IDC_LBL_CFG_HINT,
     QT_TRANSLATE_NOOP("CQuorvaneDlg", "This tool needs set device to Config mode first.")},
};

// What a screen reader calls each input: the text of the label or group beside it, which follows
// the language, or the fixed text of a label that never changes.
const struct {
    int input;
    int label;
    const char* fixedText; // of a label with no id
} kInputNames[] = {
    {IDC_TIMEZONE, IDC_LBL_TIMEZONE, nullptr},
    {IDC_SCREEN_OFF, IDC_LBL_SCREEN_OFF, nullptr},
    {IDC_PHONE_COUNT, IDC_LBL_COUNT, nullptr},
    {IDC_PHONE_LIST, IDC_GRP_PHONES, nullptr},
    {IDC_ROW_NO, -1, "No."},
    {IDC_PHONE, IDC_LBL_PHONE, nullptr},
    {IDC_ADDR_MODE, -1, "DHCP"},
    {IDC_IP, -1, "IP"},
    {IDC_PREFIX, -1, "Subnet"},
    {IDC_GATEWAY, -1, "Gateway"},
};

// An address field's octets are named after the field: "IP octet 1".
const char* const kOctetName = QT_TRANSLATE_NOOP("CQuorvaneDlg", "%1 octet %2");

const char* const kOctetRange =
    QT_TRANSLATE_NOOP("CQuorvaneDlg", "255 is the largest value of an octet.");

const char* const kAddressModeName = QT_TRANSLATE_NOOP("CQuorvaneDlg", "Address mode");

const char* const kSeveral = QT_TRANSLATE_NOOP("CQuorvaneDlg", "Configure several devices");

// The menu bar, in both languages.
const char* const kFileMenu = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&File");
const char* const kOpenSettings = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&Open Settings…");
const char* const kSaveSettings = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&Save Settings As…");
const char* const kShowLog = QT_TRANSLATE_NOOP("CQuorvaneDlg", "Session &Log");
const char* const kSaveLog = QT_TRANSLATE_NOOP("CQuorvaneDlg", "Sa&ve Session Log…");
const char* const kQuit = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&Quit");
const char* const kHelpMenu = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&Help");
const char* const kConfigModeItem = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&Config Mode");
const char* const kCidrItem = QT_TRANSLATE_NOOP("CQuorvaneDlg", "C&IDR");
const char* const kAboutItem = QT_TRANSLATE_NOOP("CQuorvaneDlg", "&About Quorvane…");

const char* const kSubnetUsedUp = QT_TRANSLATE_NOOP(
    "CQuorvaneDlg",
    "The subnet has no address left after %1/%2: every further device would get an address that "
    "is taken or not in the subnet. Choose another address to go on.");

// Settings files and the session log.
const char* const kSettingsFilter =
    QT_TRANSLATE_NOOP("CQuorvaneDlg", "Quorvane settings (*.json);;All files (*)");
const char* const kLogFilter =
    QT_TRANSLATE_NOOP("CQuorvaneDlg", "CSV files (*.csv);;All files (*)");
const char* const kCannotOpen =
    QT_TRANSLATE_NOOP("CQuorvaneDlg", "Cannot open the settings in %1:\n%2\nNothing was changed.");
const char* const kCannotSave = QT_TRANSLATE_NOOP("CQuorvaneDlg", "Cannot save %1:\n%2");
const char* const kEmptyLog = QT_TRANSLATE_NOOP(
    "CQuorvaneDlg", "No device has been configured yet: the session log is empty.");
const char* const kUnsavedOne =
    QT_TRANSLATE_NOOP("CQuorvaneDlg", "The session log holds 1 device configured since it was last "
                                      "saved. Save the session log before quitting?");
const char* const kUnsavedMany =
    QT_TRANSLATE_NOOP("CQuorvaneDlg", "The session log holds %1 devices configured since it was "
                                      "last saved. Save the session log before quitting?");

const char* const kAddressIsThisPc = QT_TRANSLATE_NOOP(
    "CQuorvaneDlg",
    "%1 is this PC's own address (%2): a device given it would clash with this PC. Choose another "
    "address.");
const char* const kAddressIsFactory = QT_TRANSLATE_NOOP(
    "CQuorvaneDlg",
    "%1 is the address factory-fresh devices announce from: a device given it would be taken for "
    "the next fresh one. Choose another address.");

const char* const kPortInUse = QT_TRANSLATE_NOOP(
    "CQuorvaneDlg",
    "Cannot wait for the device on UDP port %1: %2.\nClose the program that uses this port, then "
    "press %3 again.");

constexpr int kPhoneRows = static_cast<int>(quorvane::kPhoneSlots);

// A menu text without its mnemonic, for the title of the dialog it opens.
QString StripMnemonic(QString text)
{
    text.remove(QRegularExpression(QStringLiteral(R"(\(&\w\)|&)")));
    return text.remove(QStringLiteral("…"));
}

} // namespace

CQuorvaneDlg::CQuorvaneDlg(quint16 devicePort, std::chrono::milliseconds timeUnit, QWidget* parent)
    : QDialog(parent), m_devicePort(devicePort), m_timeUnit(timeUnit)
{
    // The template's controls keep their places on a page of their own; the menu bar goes above
    // it and the controls the template never had below it.
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("IDD_MAIN"));
    m_controls = BuildDialog(m_page, kMainTemplate);
    m_page->setFixedSize(m_page->size());
    m_timeZone = m_controls.get<QComboBox>(IDC_TIMEZONE);
    m_phoneList = m_controls.get<QTableWidget>(IDC_PHONE_LIST);
    m_phoneCount = m_controls.get<QComboBox>(IDC_PHONE_COUNT);
    m_rowNo = m_controls.get<QLineEdit>(IDC_ROW_NO);
    m_phone = m_controls.get<QLineEdit>(IDC_PHONE);
    m_setConfig = m_controls.get<QPushButton>(IDC_SET_CONFIG);
    m_stop = m_controls.get<QPushButton>(IDC_STOP);
    m_logo = m_controls.get<QLabel>(IDC_LOGO);
    m_addressMode = m_controls.get<QComboBox>(IDC_ADDR_MODE);
    m_ip = m_controls.get<Ipv4Field>(IDC_IP);
    m_prefix = m_controls.get<QComboBox>(IDC_PREFIX);
    m_gateway = m_controls.get<Ipv4Field>(IDC_GATEWAY);
    m_screenOff = m_controls.get<QLineEdit>(IDC_SCREEN_OFF);
    // The input controls Set Config locks, in the order it locks them.
    m_inputs = {m_gateway,
                m_ip,
                m_addressMode,
                m_prefix,
                m_timeZone,
                m_phoneCount,
                m_screenOff,
                m_controls.find(IDC_LOAD),
                m_controls.find(IDC_SET_PHONE)};

    m_several = new QCheckBox(this);
    m_several->setObjectName(QStringLiteral("severalDevices"));
    m_status = new StatusLine(this);
    auto* extras = new QVBoxLayout;
    // Inset like the template's own controls.
    const int inset = m_controls.find(IDC_LBL_TIMEZONE)->x();
    extras->setContentsMargins(inset, 0, inset, inset);
    extras->addWidget(m_several, 0, Qt::AlignLeft);
    extras->addWidget(StatusLine::InArea(m_status, this));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(CreateMenuBar());
    column->addWidget(m_page);
    column->addLayout(extras);
    QWidget::setTabOrder(m_controls.find(IDC_CIDR), m_several);
    LabelInputs();

    m_tick = new QTimer(this);
    m_tick->setInterval(m_timeUnit);
    connect(m_tick, &QTimer::timeout, this, &CQuorvaneDlg::UpdateStatus);

    // A main window: in the task bar, with a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const struct {
        int id;
        void (CQuorvaneDlg::*handler)();
    } buttons[] = {
        {IDC_STOP, &CQuorvaneDlg::OnStop},
        {IDC_SET_CONFIG, &CQuorvaneDlg::OnSetConfig},
        {IDC_SET_PHONE, &CQuorvaneDlg::OnSetPhone},
        {IDC_LOAD, &CQuorvaneDlg::OnLoadMultiple},
        {IDC_CFG_MODE, &CQuorvaneDlg::OnConfigModeHelp},
        {IDC_ENGLISH, &CQuorvaneDlg::OnEnglish},
        {IDC_CHINESE, &CQuorvaneDlg::OnChinese},
        {IDC_CIDR, &CQuorvaneDlg::OnCidrHelp},
    };
    for (const auto& button : buttons)
        connect(m_controls.get<QPushButton>(button.id), &QPushButton::clicked, this,
                button.handler);
    // activated: the user's choices only, as the program's own selections must not run these.
    connect(m_phoneCount, &QComboBox::activated, this, &CQuorvaneDlg::OnPhoneCountChanged);
    connect(m_addressMode, &QComboBox::activated, this, &CQuorvaneDlg::OnAddressModeChanged);
    // The list reports selection and focus changes row by row, the focused row last, so the
    // edits follow the row the user last clicked or moved to. Text changes are not reported.
    const QItemSelectionModel* selection = m_phoneList->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                NotifyListRows(deselected);
                NotifyListRows(selected);
                OnListItemChanged(m_phoneList->currentIndex().row());
                SelectTargetRow();
            });
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                OnListItemChanged(current.row());
                SelectTargetRow();
            });
}

QMenuBar* CQuorvaneDlg::CreateMenuBar()
{
    auto* bar = new QMenuBar(this);
    const auto add = [this](QMenu* menu, const char* text, auto handler,
                            const QKeySequence& key = {}) {
        QAction* action = menu->addAction(QString(), this, handler);
        action->setShortcut(key);
        m_menuTexts.emplace_back(action, text);
        return action;
    };
    QMenu* file = bar->addMenu(QString());
    m_menuTexts.emplace_back(file->menuAction(), kFileMenu);
    m_openSettings =
        add(file, kOpenSettings, &CQuorvaneDlg::OnOpenSettings, QKeySequence(Qt::CTRL | Qt::Key_O));
    m_saveSettings =
        add(file, kSaveSettings, &CQuorvaneDlg::OnSaveSettings, QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    add(file, kShowLog, &CQuorvaneDlg::OnShowSessionLog);
    add(file, kSaveLog, &CQuorvaneDlg::OnSaveSessionLog);
    file->addSeparator();
    add(file, kQuit, &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_Q))
        ->setMenuRole(QAction::QuitRole);
    QMenu* help = bar->addMenu(QString());
    m_menuTexts.emplace_back(help->menuAction(), kHelpMenu);
    add(help, kConfigModeItem, &CQuorvaneDlg::OnConfigModeHelp);
    add(help, kCidrItem, &CQuorvaneDlg::OnCidrHelp);
    add(help, kAboutItem, &CQuorvaneDlg::OnAbout)->setMenuRole(QAction::AboutRole);
    return bar;
}

void CQuorvaneDlg::showEvent(QShowEvent* event)
{
    // Filled once, when the controls have their final sizes but nothing is on screen yet.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CQuorvaneDlg::OnInitDialog()
{
    m_aboutEntry = AddAboutEntry(this, [this] { OnAbout(); });
    setWindowIcon(AppIcon());

    // Without a usable logo the picture simply stays empty.
    const QPixmap logo = LogoPixmap(devicePixelRatioF());
    if (!logo.isNull()) {
        m_logo->setAlignment(Qt::AlignCenter);
        m_logo->setPixmap(logo);
        m_logo->resize(logo.deviceIndependentSize().toSize());
    }

    m_addressMode->addItem(QStringLiteral("Static IP"),
                           static_cast<int>(quorvane::AddressMode::Static));
    m_addressMode->addItem(QStringLiteral("DHCP"), static_cast<int>(quorvane::AddressMode::Dhcp));
    ShowAddressMode(quorvane::AddressMode::Dhcp);
    m_ip->setZero();
    for (int prefix = 8; prefix <= 30; ++prefix)
        m_prefix->addItem(QString::number(prefix), prefix);
    m_prefix->setCurrentIndex(m_prefix->findData(24));
    m_gateway->setZero();
    UpdateControls();

    // In the order of their offsets (sorted by text, GMT+10 would come before GMT+2).
    for (const int minutes : quorvane::TimeZoneOffsets())
        m_timeZone->addItem(QString::fromStdString(quorvane::TimeZoneLabel(minutes)), minutes);
    m_timeZone->setCurrentIndex(m_timeZone->findData(quorvane::kDefaultTimeZoneMinutes));
    FitPopupToItems(m_timeZone);
    for (int count = 0; count <= kPhoneRows; ++count)
        m_phoneCount->addItem(QString::number(count));
    m_phoneCount->setCurrentIndex(0);

    // The original's column split: one ninth (after a 20-pixel margin) for No., eight for numbers.
    const int w = (m_phoneList->viewport()->width() - 20) / 9;
    m_phoneList->setColumnCount(2);
    m_phoneList->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Phone Number")});
    m_phoneList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_phoneList->setColumnWidth(0, w);
    m_phoneList->setColumnWidth(1, 8 * w);
    m_rowNo->clear();
    m_phoneList->setRowCount(kPhoneRows);
    for (int row = 0; row < kPhoneRows; ++row) {
        m_phoneList->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        m_phoneList->setItem(row, 1, new QTableWidgetItem());
    }

    ApplyLanguage();
    m_phone->setMaxLength(static_cast<int>(quorvane::kPhoneLength));
    m_screenOff->setText(QStringLiteral("60"));
}

// Every text that follows the language, from the catalogue installed (none for English).
void CQuorvaneDlg::ApplyLanguage()
{
    setWindowTitle(tr(kWindowTitle));
    for (const auto& [action, text] : m_menuTexts)
        action->setText(tr(text));
    if (m_aboutEntry)
        RetranslateAboutEntry(m_aboutEntry);
    m_several->setText(tr(kSeveral));
    m_status->setStatus(m_waitStatus);
    for (int column = 0; column < 2; ++column)
        m_phoneList->horizontalHeaderItem(column)->setText(tr(kColumnHeaders[column]));
    for (const auto& row : kControlTexts) {
        const QString text = tr(row.text);
        QWidget* control = m_controls.find(row.id);
        if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setText(text);
        FitToText(control);
    }
    for (const auto& [input, label] : m_inputLabels) {
        auto* group = qobject_cast<QGroupBox*>(label);
        const QString name = group ? group->title() : qobject_cast<QLabel*>(label)->text();
        if (auto* field = qobject_cast<Ipv4Field*>(input)) {
            field->setAccessibleNames(name, tr(kOctetName));
            field->setRangeNotice(tr(kOctetRange));
        } else {
            input->setAccessibleName(name);
        }
    }
    // Its label says "DHCP", one of its own values: the drop-down, and for readers that go by the
    // label the label too, are named for what it chooses.
    for (const auto& [input, label] : m_inputLabels) {
        if (input == m_addressMode) {
            input->setAccessibleName(tr(kAddressModeName));
            label->setAccessibleName(tr(kAddressModeName));
        }
    }
}

// Pairs each input with the label or group that names it. Readers on Linux name a drop-down by
// its value and take its name from the label that has it as buddy; elsewhere they use the
// accessible name (set from the label's text by ApplyLanguage). Both are given.
void CQuorvaneDlg::LabelInputs()
{
    const QList<QLabel*> labels = m_page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const auto& row : kInputNames) {
        QWidget* input = m_controls.find(row.input);
        QWidget* label = nullptr;
        if (row.label != -1) {
            label = m_controls.find(row.label);
        } else {
            // A label the program never addresses: found by its text, which never changes.
            for (QLabel* candidate : labels) {
                if (candidate->text() == QLatin1String(row.fixedText))
                    label = candidate;
            }
        }
        if (auto* text = qobject_cast<QLabel*>(label))
            text->setBuddy(input);
        m_inputLabels.emplace_back(input, label);
    }
}

// The language buttons switch the whole program; every window follows through changeEvent.
void CQuorvaneDlg::OnEnglish()
{
    Translations::use(QString());
}

void CQuorvaneDlg::OnChinese()
{
    Translations::use(QStringLiteral("zh_TW"));
}

void CQuorvaneDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_initialised)
        ApplyLanguage();
    QDialog::changeEvent(event);
}

void CQuorvaneDlg::OnAddressModeChanged()
{
    UpdateControls();
}

// The one place that sets what is usable: idle or sending, and the address-mode rule.
void CQuorvaneDlg::UpdateControls()
{
    const bool sending = m_run != nullptr;
    // Keyboard focus follows from the button that is switched off to the one that takes over.
    QPushButton* now = sending ? m_stop : m_setConfig;
    QPushButton* done = sending ? m_setConfig : m_stop;
    now->setEnabled(true);
    if (done->hasFocus())
        now->setFocus();
    done->setEnabled(false);
    for (QWidget* input : m_inputs)
        input->setEnabled(!sending);
    m_several->setEnabled(!sending);
    m_openSettings->setEnabled(!sending);
    m_saveSettings->setEnabled(!sending);
    // The static address is editable only when DHCP is not chosen.
    const bool staticAddress = !sending && AddressModeShown() != quorvane::AddressMode::Dhcp;
    for (QWidget* field : std::initializer_list<QWidget*>{m_ip, m_prefix, m_gateway})
        field->setEnabled(staticAddress);
}

quorvane::AddressMode CQuorvaneDlg::AddressModeShown() const
{
    return static_cast<quorvane::AddressMode>(m_addressMode->currentData().toInt());
}

void CQuorvaneDlg::ShowAddressMode(quorvane::AddressMode mode)
{
    m_addressMode->setCurrentIndex(m_addressMode->findData(static_cast<int>(mode)));
}

// The settings the window holds, read from its controls; nothing when a counted phone row or the
// static address cannot be sent, after telling the user why. Set Config sends them and Save writes
// them.
std::optional<quorvane::Profile> CQuorvaneDlg::TakeSettings()
{
    quorvane::FormValues form;
    form.timeZoneMinutes = m_timeZone->currentData().toInt();
    form.screenOff = m_screenOff->text().toStdString();
    form.phoneCount = m_phoneCount->currentIndex();
    for (int row = 0; row < kPhoneRows; ++row)
        form.phones.push_back(m_phoneList->item(row, 1)->text().toStdString());
    form.addressMode = AddressModeShown();
    form.address = m_ip->octets();
    form.prefix = m_prefix->currentData().toInt();
    form.gateway = m_gateway->octets();
    quorvane::FormResult result = quorvane::ProfileFromForm(form);
    if (!result.profile)
        Messages::show(this, SettingsRefusal(result, form.address, form.prefix, form.gateway));
    return std::move(result.profile);
}

// Fills the controls with settings, as if the user had typed them; rows beyond the phone count
// are emptied, so the window shows exactly these settings.
void CQuorvaneDlg::ShowSettings(const quorvane::Profile& profile)
{
    m_timeZone->setCurrentIndex(m_timeZone->findData(profile.timeZoneMinutes));
    m_screenOff->setText(QString::number(profile.screenOffSeconds));
    for (int row = 0; row < kPhoneRows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        m_phoneList->item(row, 1)->setText(index < profile.phones.size()
                                               ? QString::fromStdString(profile.phones[index])
                                               : QString());
    }
    m_phoneCount->setCurrentIndex(static_cast<int>(profile.phones.size()));
    OnPhoneCountChanged();
    ShowAddressMode(profile.mode);
    if (profile.mode == quorvane::AddressMode::Static) {
        m_ip->setOctets(profile.address);
        m_prefix->setCurrentIndex(m_prefix->findData(profile.prefix));
        m_gateway->setOctets(profile.gateway);
    }
    UpdateControls();
}

void CQuorvaneDlg::OnSetConfig()
{
    const std::optional<quorvane::Profile> settings = TakeSettings();
    if (!settings)
        return;
    m_succeeded = false;
    RunOptions options;
    options.port = m_devicePort;
    options.severalDevices = m_several->isChecked();
    options.holdOff = kDefaultHoldOff.count() * m_timeUnit;
    options.hintAfter = kDefaultHintAfter.count() * m_timeUnit;
    options.minInterval = kDefaultMinInterval.count() * m_timeUnit;
    options.refreshEvery = 2 * m_timeUnit;
    options.answered = &m_answered;
    m_run = new ProvisioningRun(*settings, options, this);
    connect(m_run, &ProvisioningRun::deviceConfigured, this, &CQuorvaneDlg::OnConfigDone);
    connect(m_run, &ProvisioningRun::nextAddressChanged, this,
            [this](const quorvane::Ipv4Octets& next) { m_ip->setOctets(next); });
    connect(m_run, &ProvisioningRun::finished, this, &CQuorvaneDlg::OnRunEnded);
    connect(m_run, &ProvisioningRun::failed, this, &CQuorvaneDlg::OnSendFailed);
    connect(m_run, &ProvisioningRun::addressRefused, this, [this](const RefusedAddress& refused) {
        EndSend();
        UpdateControls();
        ShowStatus(WaitStatus::Phase::Ended);
        const QString address = DottedQuadText(refused.address);
        Messages::show(this, refused.problem == quorvane::AddressToGiveProblem::FactoryAddress
                                 ? tr(kAddressIsFactory).arg(address)
                                 : tr(kAddressIsThisPc).arg(address, refused.interfaceName));
    });
    connect(m_run, &ProvisioningRun::noAnnouncement, this, &CQuorvaneDlg::UpdateStatus);
    connect(m_run, &ProvisioningRun::thisPcChanged, this, [this] {
        m_waitStatus.thisPc = m_run->thisPc();
        m_waitStatus.firewallCommands = m_run->firewallCommands();
        UpdateStatus();
    });
    m_run->start();

    m_waitStatus = WaitStatus();
    m_waitStatus.port = m_run->isWaiting() ? m_run->localPort() : m_devicePort;
    m_waitStatus.thisPc = m_run->thisPc();
    m_waitStatus.firewallCommands = m_run->firewallCommands();
    m_waiting.start();
    m_tick->start();
    ShowStatus(WaitStatus::Phase::Waiting);
    UpdateControls();
}

// Once a tick while waiting: the running time, what arrived, and the hint when nothing did.
void CQuorvaneDlg::UpdateStatus()
{
    if (!m_run)
        return;
    m_waitStatus.elapsedSeconds = static_cast<int>(m_waiting.elapsed() / m_timeUnit.count());
    m_waitStatus.ignored = m_run->ignoredCount();
    m_waitStatus.tooClose = m_run->tooCloseCount();
    m_waitStatus.noAnnouncementHint = m_run->noAnnouncementYet();
    const std::optional<HeldOffDevice> held = m_run->heldOffDevice();
    m_waitStatus.heldOff = held ? held->device : QHostAddress();
    m_waitStatus.heldOffSecondsAgo =
        held ? static_cast<int>(held->answeredAgo.count() / m_timeUnit.count()) : 0;
    m_status->setStatus(m_waitStatus);
}

void CQuorvaneDlg::ShowStatus(WaitStatus::Phase phase)
{
    m_waitStatus.phase = phase;
    if (phase != WaitStatus::Phase::Waiting)
        m_tick->stop();
    m_status->setStatus(m_waitStatus);
}

// Ends the wait, if any, without sending; nothing the run does afterwards reaches the window.
void CQuorvaneDlg::EndSend()
{
    if (!m_run)
        return;
    m_run->stop();
    m_run->deleteLater();
    m_run = nullptr;
    m_tick->stop();
}

void CQuorvaneDlg::OnStop()
{
    EndSend();
    UpdateControls();
    if (m_succeeded)
        Messages::show(this, QStringLiteral("Set Config Succ. IP: ") + m_deviceAddress.toString());
    else
        ShowStatus(WaitStatus::Phase::Stopped);
}

// A device took its packet. Alone, that ends the send with the success message; in a run of
// several devices the window waits on for the next one, and the status line and the log tell.
void CQuorvaneDlg::OnConfigDone(const ConfiguredDevice& device)
{
    m_log.append(device);
    if (m_logWindow)
        m_logWindow->append(device);
    m_waitStatus.logSavedTo.clear();
    m_waitStatus.configured = m_run->configured();
    m_waitStatus.device = device.device;
    m_waitStatus.answeredAt = device.at.time();
    m_waitStatus.via = device.via;
    if (m_several->isChecked()) {
        UpdateStatus();
        return;
    }
    m_deviceAddress = device.device;
    m_succeeded = true;
    ShowStatus(WaitStatus::Phase::Configured);
    OnStop();
}

// A run of several devices ended by itself: the static addresses of the subnet are used up.
void CQuorvaneDlg::OnRunEnded(RunEnd why, const QString&)
{
    if (!m_several->isChecked())
        return; // one device: OnConfigDone has ended the send already
    EndSend();
    // The run can end so before any device, when this PC took the address meanwhile.
    const quorvane::Ipv4Octets last =
        m_log.isEmpty() ? m_ip->octets() : m_log.rows().last().record.address;
    const int prefix =
        m_log.isEmpty() ? m_prefix->currentData().toInt() : m_log.rows().last().record.prefixLength;
    // The last address was given: left in the field, it would go to the next device too.
    if (why == RunEnd::SubnetUsedUp)
        m_ip->setZero();
    UpdateControls();
    const QString text = why == RunEnd::SubnetUsedUp
                             ? tr(kSubnetUsedUp).arg(DottedQuadText(last), QString::number(prefix))
                             : QString();
    m_waitStatus.reason = text;
    ShowStatus(WaitStatus::Phase::Ended);
    if (!text.isEmpty())
        Messages::show(this, text);
}

void CQuorvaneDlg::OnSendFailed(const QString& reason)
{
    EndSend();
    UpdateControls();
    m_waitStatus.reason = reason;
    ShowStatus(WaitStatus::Phase::PortError);
    // The message names the button as it reads now, in either language.
    Messages::show(this,
                   tr(kPortInUse).arg(m_devicePort).arg(SystemReason(reason), m_setConfig->text()));
}

// Fills the fields from a settings file as if the user had typed them; a file that cannot be
// taken changes nothing.
void CQuorvaneDlg::OnOpenSettings()
{
    const QString path =
        FileDialogs::openFile(this, StripMnemonic(tr(kOpenSettings)), tr(kSettingsFilter));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // A named pipe would keep the window waiting for a writer: only regular files are read.
    const PathKind kind = KindOfTarget(path);
    if (kind != PathKind::Missing && kind != PathKind::RegularFile) {
        Messages::show(this, tr(kCannotOpen).arg(name, NotARegularFileText(kind)));
        return;
    }
    const quorvane::ProfileResult result = ReadProfileFile(path);
    if (!result.profile) {
        Messages::show(this, tr(kCannotOpen).arg(name, QString::fromStdString(result.error)));
        return;
    }
    ShowSettings(*result.profile);
    ShowSettingsFile(name, false);
}

// Saves what Set Config would send now: the counted rows only.
void CQuorvaneDlg::OnSaveSettings()
{
    const std::optional<quorvane::Profile> settings = TakeSettings();
    if (!settings)
        return;
    const QString path =
        FileDialogs::saveFile(this, StripMnemonic(tr(kSaveSettings)),
                              QStringLiteral("quorvane-settings.json"), tr(kSettingsFilter));
    if (path.isEmpty())
        return;
    FileError error;
    const QString name = QFileInfo(path).fileName();
    if (!WriteProfileFile(path, *settings, &error)) {
        Messages::show(this, tr(kCannotSave).arg(name, FileErrorText(error)));
        return;
    }
    ShowSettingsFile(name, true);
}

// Ready, naming the settings file just opened or saved.
void CQuorvaneDlg::ShowSettingsFile(const QString& name, bool saved)
{
    m_waitStatus = WaitStatus();
    m_waitStatus.settingsFile = name;
    m_waitStatus.settingsSaved = saved;
    ShowStatus(WaitStatus::Phase::Ready);
}

void CQuorvaneDlg::OnShowSessionLog()
{
    if (!m_logWindow) {
        m_logWindow = new SessionLogDlg(this);
        connect(m_logWindow, &SessionLogDlg::saveRequested, this, &CQuorvaneDlg::OnSaveSessionLog);
    }
    m_logWindow->setLog(m_log);
    m_logWindow->show();
    m_logWindow->raise();
    m_logWindow->activateWindow();
}

// Saves the whole log to a file the user names; true once every byte is on disk.
bool CQuorvaneDlg::OnSaveSessionLog()
{
    if (m_log.isEmpty()) {
        Messages::show(this, tr(kEmptyLog));
        return false;
    }
    const QString suggested =
        QStringLiteral("quorvane-session-%1.csv")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString path =
        FileDialogs::saveFile(this, StripMnemonic(tr(kSaveLog)), suggested, tr(kLogFilter));
    if (path.isEmpty())
        return false;
    const QString name = QFileInfo(path).fileName();
    SaveFile file(path);
    if (!file.replace(m_log.toCsv().toUtf8(), false)) {
        Messages::show(this, tr(kCannotSave).arg(name, FileErrorText(file.error())));
        return false;
    }
    m_savedRows = m_log.rows().size();
    m_waitStatus.logSavedTo = name;
    m_status->setStatus(m_waitStatus);
    return true;
}

// Quitting with devices the saved log does not hold asks first, as an editor does; again if a
// device was configured while the question or the file dialog was open.
void CQuorvaneDlg::closeEvent(QCloseEvent* event)
{
    bool discard = false;
    while (!discard && m_log.rows().size() > m_savedRows) {
        const qsizetype unsaved = m_log.rows().size() - m_savedRows;
        const Messages::Answer answer = Messages::askToSave(
            this, unsaved == 1 ? tr(kUnsavedOne) : tr(kUnsavedMany).arg(unsaved));
        if (answer == Messages::Answer::Cancel ||
            (answer == Messages::Answer::Save && !OnSaveSessionLog())) {
            event->ignore();
            return;
        }
        discard = answer == Messages::Answer::Discard;
    }
    OnClose();
    event->accept();
}

void CQuorvaneDlg::OnClose()
{
    EndSend();
    QDialog::done(QDialog::Rejected);
}

void CQuorvaneDlg::OnPhoneCountChanged()
{
    const int count = m_phoneCount->currentIndex();
    // Set now writes row count, so that row is the one selected (none for a count of 0).
    if (count > 0) {
        m_phoneList->setCurrentCell(
            count - 1, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        m_phoneList->selectionModel()->clearCurrentIndex(); // first, or it would be reselected
        m_phoneList->clearSelection();
    }
    m_rowNo->setText(QString::number(count));
    for (int row = 0; row < kPhoneRows; ++row)
        m_phoneList->item(row, 0)->setText(row < count ? QString::number(row + 1) : QString());
    m_phone->clear();
}

// The row the edits show and Set writes is the list's current row; it is always shown selected,
// also when the list gets the focus by Tab, which makes a row current without selecting it.
void CQuorvaneDlg::SelectTargetRow()
{
    const int row = m_phoneList->currentRow();
    QItemSelectionModel* selection = m_phoneList->selectionModel();
    if (row >= 0 && !selection->isRowSelected(row))
        selection->select(m_phoneList->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CQuorvaneDlg::NotifyListRows(const QItemSelection& rows)
{
    for (const QModelIndex& index : rows.indexes()) {
        if (index.column() == 0)
            OnListItemChanged(index.row());
    }
}

void CQuorvaneDlg::OnListItemChanged(int item)
{
    if (item < 0)
        return;
    m_rowNo->setText(QString::number(item + 1));
    m_phone->setText(m_phoneList->item(item, 1)->text());
}

void CQuorvaneDlg::OnSetPhone()
{
    const QString phone = m_phone->text();
    // Refused here, not first at Set Config, so the list never holds a number that cannot go out.
    const QString refusal = PhoneRefusal(phone);
    if (!refusal.isEmpty()) {
        Messages::show(this, refusal);
        return;
    }
    // The original read the row number into a buffer of 8 characters: 7 and the terminator.
    const QString number = m_rowNo->text().left(7);
    if (number.isEmpty()) {
        Messages::show(this, QStringLiteral("No is empty."));
        return;
    }
    const int row = quorvane::ReadDecimal(number.toStdString());
    if (row >= 1 && row <= kPhoneRows)
        m_phoneList->item(row - 1, 1)->setText(phone);
}

void CQuorvaneDlg::OnLoadMultiple()
{
    CMultiPhoneNum dialog(this);
    dialog.exec(); // only Set hands back text; any other way out leaves it empty
    const PhoneLines lines = SplitPhoneLines(dialog.text());
    if (!lines.refusal.isEmpty()) {
        Messages::show(this, lines.refusal);
        return;
    }
    // Row by row, as if the user selected each row, set it and raised the count.
    for (int row = 0; row < lines.fields.size(); ++row) {
        m_phoneList->clearSelection();
        m_phoneList->selectRow(row);
        m_phoneList->item(row, 1)->setText(lines.fields[row]);
        m_phoneCount->setCurrentIndex(row + 1);
        OnPhoneCountChanged();
    }
}

void CQuorvaneDlg::OnAbout()
{
    CAboutDlg(this).exec();
}

void CQuorvaneDlg::OnConfigModeHelp()
{
    Messages::show(this, ConfigModeHelpText());
}

void CQuorvaneDlg::OnCidrHelp()
{
    for (const QString& table : CidrHelpTexts())
        Messages::show(this, table);
}
