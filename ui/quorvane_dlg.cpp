#include "ui/quorvane_dlg.h"

#include "ui/about_dlg.h"
#include "ui/app_icon.h"
#include "ui/dialog_template.h"
#include "ui/help_texts.h"
#include "ui/ipv4_field.h"
#include "ui/messages.h"
#include "ui/multi_phone_num.h"
#include "ui/phone_lines.h"
#include "ui/system_menu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>

#include <initializer_list>
#include <iterator>
#include <utility>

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

using K = ControlKind;

// Template 102, in template order (also the tab order); positions in dialog units.
const ControlTemplate kMainControls[] = {
    {IDC_TIMEZONE, "IDC_TIMEZONE", K::ComboBox, nullptr, 48, 11, 48, 30},
    {IDC_LBL_TIMEZONE, "IDC_LBL_TIMEZONE", K::Label, "Time Zone", 7, 13, 34, 8},
    {IDC_PHONE_LIST, "IDC_PHONE_LIST", K::ListView, nullptr, 13, 59, 321, 74},
    {IDC_GRP_PHONES, "IDC_GRP_PHONES", K::GroupBox, "Phone Number List", 7, 30, 339, 137},
    {IDC_PHONE_COUNT, "IDC_PHONE_COUNT", K::ComboBox, nullptr, 104, 42, 48, 30},
    {IDC_LBL_COUNT, "IDC_LBL_COUNT", K::Label, "How many phone number", 12, 44, 82, 8},
    {IDC_LOAD, "IDC_LOAD", K::PushButton, "LOAD", 242, 42, 72, 14},
    {IDC_ROW_NO, "IDC_ROW_NO", K::ReadOnlyEdit, nullptr, 51, 141, 26, 14},
    {IDC_PHONE, "IDC_PHONE", K::Edit, nullptr, 153, 141, 58, 14},
    {-1, nullptr, K::Label, "No.", 26, 143, 12, 8},
    {IDC_LBL_PHONE, "IDC_LBL_PHONE", K::Label, "Phone number:", 96, 143, 50, 8},
    {IDC_SET_PHONE, "IDC_SET_PHONE", K::PushButton, "Set", 224, 141, 50, 14},
    {IDC_SET_CONFIG, "IDC_SET_CONFIG", K::PushButton, "Set Config", 261, 194, 77, 14},
    {IDC_STOP, "IDC_STOP", K::PushButton, "Stop", 261, 217, 77, 14},
    {IDC_LOGO, "IDC_LOGO", K::Picture, nullptr, 180, 188, 15, 13},
    {IDC_GRP_NETWORK, "IDC_GRP_NETWORK", K::GroupBox, "Network Config", 7, 174, 159, 97},
    {IDC_ADDR_MODE, "IDC_ADDR_MODE", K::ComboBox, nullptr, 51, 188, 48, 30},
    {-1, nullptr, K::Label, "DHCP", 13, 190, 19, 8},
    {-1, nullptr, K::Label, "IP", 13, 211, 8, 8},
    {IDC_IP, "IDC_IP", K::Ipv4Field, nullptr, 51, 209, 100, 15},
    {IDC_PREFIX, "IDC_PREFIX", K::ComboBox, nullptr, 51, 231, 48, 30},
    {-1, nullptr, K::Label, "Subnet", 13, 233, 24, 8},
    {IDC_GATEWAY, "IDC_GATEWAY", K::Ipv4Field, nullptr, 51, 251, 100, 15},
    {-1, nullptr, K::Label, "Gateway", 13, 253, 30, 8},
    {IDC_SCREEN_OFF, "IDC_SCREEN_OFF", K::Edit, nullptr, 196, 11, 40, 14},
    {IDC_LBL_SCREEN_OFF, "IDC_LBL_SCREEN_OFF", K::Label, "Screen Auto Off", 136, 13, 53, 8},
    {IDC_LBL_CFG_HINT, "IDC_LBL_CFG_HINT", K::Label,
     "This tool needs set device to CFG mode first.", 13, 275, 163, 8},
    {IDC_LBL_SECONDS, "IDC_LBL_SECONDS", K::Label, "second(s)", 243, 13, 32, 8},
    {IDC_CFG_MODE, "IDC_CFG_MODE", K::PushButton, "CFG Mode", 185, 267, 50, 14},
    {IDC_ENGLISH, "IDC_ENGLISH", K::PushButton, "English", 281, 248, 50, 14},
    {IDC_CHINESE, "IDC_CHINESE", K::PushButton, "中文", 281, 268, 50, 14},
    {-1, nullptr, K::GroupBox, nullptr, 261, 238, 85, 50},
    {-1, nullptr, K::Label, "Vantrel IP: 192.168.1.200", 240, 176, 89, 8},
    {IDC_CIDR, "IDC_CIDR", K::PushButton, "CIDR", 113, 230, 35, 14},
};

const DialogTemplate kMainTemplate = {
    "SMS CFG (Version 1.02 9/2019)", 353, 295, true, kMainControls, std::size(kMainControls)};

// A text that follows the interface language. id 0 is the window title; for the phone list,
// column names the header.
struct LanguageText {
    int id;
    int column;
    const char* english;
    const char* chinese;
};

const LanguageText kLanguageTexts[] = {
    {0, 0, "4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)",
     "4G LTE簡訊告警機設定程式 版本 1.00 (Build:May  7 2020 14:13:05)"},
    {IDC_LBL_TIMEZONE, 0, "Time Zone", "時區"},
    {IDC_LBL_SCREEN_OFF, 0, "Screen Auto Off", "營幕自動關閉"},
    {IDC_LBL_SECONDS, 0, "second(s)", "秒"},
    {IDC_GRP_PHONES, 0, "Phone Number List", "電話號碼清單"},
    {IDC_LBL_COUNT, 0, "How many phone number", "多少個電話號碼"},
    {IDC_LOAD, 0, "Load multiple", "加載多個"},
    {IDC_PHONE_LIST, 0, "No.", "No."},
    {IDC_PHONE_LIST, 1, "Phone Number", "電話號嗎"},
    {IDC_LBL_PHONE, 0, "Phone Number", "電話號嗎"},
    {IDC_SET_PHONE, 0, "Set", "設定"},
    {IDC_GRP_NETWORK, 0, "Network", "網路"},
    {IDC_SET_CONFIG, 0, "Set Config", "設定配置"},
    {IDC_STOP, 0, "Stop", "停止"},
    {IDC_CFG_MODE, 0, "Config Mode", "設定模式"},
    {IDC_LBL_CFG_HINT, 0, "This tool needs set device to Config mode first.",
     "此工具需要先將設備設置為設定模式"},
};

constexpr int kPhoneRows = static_cast<int>(quorvane::kPhoneSlots);
constexpr int kDhcp = 1; // index of "DHCP" in the address-mode list

std::string Local8Bit(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// Sets a header section's text, with its size measured in the list's own font. Left to measure
// a section itself, Qt uses a bold font (it draws selected sections bold, which this list never
// does), and loading the bold face costs start-up time and memory.
void SetHeaderText(QTableWidget* list, int column, const QString& text)
{
    QTableWidgetItem* section = list->horizontalHeaderItem(column);
    if (!section) {
        section = new QTableWidgetItem;
        list->setHorizontalHeaderItem(column, section);
    }
    section->setText(text);
    const QHeaderView* header = list->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    section->setSizeHint(
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header));
}

} // namespace

CQuorvaneDlg::CQuorvaneDlg(quint16 devicePort, QString deliveryModule, QWidget* parent)
    : QDialog(parent), m_devicePort(devicePort), m_deliveryModule(std::move(deliveryModule)),
      m_controls(BuildDialog(this, kMainTemplate)), m_timeZone(Find<QComboBox>(IDC_TIMEZONE)),
      m_phoneList(Find<QTableWidget>(IDC_PHONE_LIST)),
      m_phoneCount(Find<QComboBox>(IDC_PHONE_COUNT)), m_rowNo(Find<QLineEdit>(IDC_ROW_NO)),
      m_phone(Find<QLineEdit>(IDC_PHONE)), m_setConfig(Find<QPushButton>(IDC_SET_CONFIG)),
      m_stop(Find<QPushButton>(IDC_STOP)), m_logo(Find<QLabel>(IDC_LOGO)),
      m_addressMode(Find<QComboBox>(IDC_ADDR_MODE)), m_ip(Find<Ipv4Field>(IDC_IP)),
      m_prefix(Find<QComboBox>(IDC_PREFIX)), m_gateway(Find<Ipv4Field>(IDC_GATEWAY)),
      m_screenOff(Find<QLineEdit>(IDC_SCREEN_OFF))
{
    // The input controls Set Config locks, in the order it locks them.
    m_inputs = {m_gateway,
                m_ip,
                m_addressMode,
                m_prefix,
                m_timeZone,
                m_phoneCount,
                m_screenOff,
                Control(IDC_LOAD),
                Control(IDC_SET_PHONE)};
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
        connect(Find<QPushButton>(button.id), &QPushButton::clicked, this, button.handler);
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
            });
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnListItemChanged(current.row()); });
    connect(m_phoneList, &QTableWidget::clicked, this, &CQuorvaneDlg::OnListClick);
}

QWidget* CQuorvaneDlg::Control(int id) const
{
    for (std::size_t i = 0; i < std::size(kMainControls); ++i) {
        if (kMainControls[i].id == id)
            return m_controls[i];
    }
    return nullptr;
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
    AddAboutEntry(this, [this] { CAboutDlg(this).exec(); });
    setWindowIcon(AppIcon());

    // Without a usable logo the picture simply stays empty.
    const QPixmap logo = LogoPixmap(devicePixelRatioF());
    if (!logo.isNull()) {
        m_logo->setAlignment(Qt::AlignCenter);
        m_logo->setPixmap(logo);
        m_logo->resize(logo.deviceIndependentSize().toSize());
    }

    m_addressMode->addItems({QStringLiteral("Static IP"), QStringLiteral("DHCP")});
    m_addressMode->setCurrentIndex(kDhcp);
    m_ip->setZero();
    for (int prefix = 8; prefix <= 30; ++prefix)
        m_prefix->addItem(QString::number(prefix));
    m_prefix->setCurrentText(QStringLiteral("24"));
    m_gateway->setZero();
    UpdateControls();

    m_timeZone->addItem(QStringLiteral("GMT+8"));
    m_timeZone->setCurrentIndex(0);
    for (int count = 0; count <= kPhoneRows; ++count)
        m_phoneCount->addItem(QString::number(count));
    m_phoneCount->setCurrentIndex(0);

    const int w = (m_phoneList->viewport()->width() - 20) / 9;
    // The header measures itself only once its sections have their sizes (see SetHeaderText).
    QHeaderView* header = m_phoneList->horizontalHeader();
    header->hide();
    m_phoneList->setColumnCount(2);
    SetHeaderText(m_phoneList, 0, QStringLiteral("No."));
    SetHeaderText(m_phoneList, 1, QStringLiteral("Phone Number"));
    header->show();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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

void CQuorvaneDlg::ApplyLanguage()
{
    for (const LanguageText& row : kLanguageTexts) {
        const QString text = QString::fromUtf8(m_language == 1 ? row.chinese : row.english);
        QWidget* control = Control(row.id);
        if (!control) {
            setWindowTitle(text);
            continue;
        }
        if (auto* list = qobject_cast<QTableWidget*>(control))
            SetHeaderText(list, row.column, text);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setText(text);
        FitToText(control);
    }
}

void CQuorvaneDlg::OnEnglish()
{
    m_language = 0;
    ApplyLanguage();
}

void CQuorvaneDlg::OnChinese()
{
    m_language = 1;
    ApplyLanguage();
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
    // The static address is editable only when DHCP is not chosen.
    const bool staticAddress = !sending && m_addressMode->currentIndex() != kDhcp;
    for (QWidget* field : std::initializer_list<QWidget*>{m_ip, m_prefix, m_gateway})
        field->setEnabled(staticAddress);
}

quorvane::FormValues CQuorvaneDlg::ReadForm() const
{
    quorvane::FormValues form;
    form.screenOff = Local8Bit(m_screenOff->text());
    form.phoneCount = m_phoneCount->currentIndex();
    for (int row = 0; row < kPhoneRows; ++row)
        form.phones.push_back(Local8Bit(m_phoneList->item(row, 1)->text()));
    form.addressMode = m_addressMode->currentIndex() == kDhcp ? quorvane::AddressMode::Dhcp
                                                              : quorvane::AddressMode::Static;
    form.address = Local8Bit(m_ip->text());
    form.prefix = Local8Bit(m_prefix->currentText());
    form.gateway = Local8Bit(m_gateway->text());
    return form;
}

void CQuorvaneDlg::OnSetConfig()
{
    const quorvane::BuildResult result = quorvane::BuildConfigPacket(ReadForm());
    if (!result.packet) {
        Messages::show(this, QString::fromStdString(result.refusal));
        return;
    }
    m_succeeded = false;
    const DeliveryEvents events{[this](quint32 device) { OnConfigDone(device); },
                                [this](const QString& reason) {
                                    OnSendFailed(reason);
                                }};
    QString error;
    m_run = StartDelivery(m_deliveryModule, *result.packet, m_devicePort, events, this, &error);
    if (!m_run) {
        Messages::show(this,
                       QStringLiteral("Cannot wait for the device: part of Quorvane could not "
                                      "be loaded (%1).\nInstall Quorvane again.")
                           .arg(error));
        return;
    }
    UpdateControls();
}

// Ends the wait, if any, without sending; nothing the run does afterwards reaches the window.
void CQuorvaneDlg::EndSend()
{
    if (!m_run)
        return;
    m_run->end();
    m_run = nullptr;
}

void CQuorvaneDlg::OnStop()
{
    EndSend();
    UpdateControls();
    if (m_succeeded) {
        const quint32 ip = m_deviceAddress; // host byte order
        Messages::show(this, QString::asprintf("Set Config Succ. IP: %d.%d.%d.%d", ip >> 24,
                                               (ip >> 16) & 0xff, (ip >> 8) & 0xff, ip & 0xff));
    }
}

void CQuorvaneDlg::OnConfigDone(quint32 device)
{
    m_deviceAddress = device;
    m_succeeded = true;
    OnStop();
}

void CQuorvaneDlg::OnSendFailed(const QString& reason)
{
    EndSend();
    UpdateControls();
    Messages::show(this, QStringLiteral("Cannot wait for the device on UDP port %1: %2.\n"
                                        "Close the program that uses this port, then press "
                                        "Set Config again.")
                             .arg(m_devicePort)
                             .arg(reason));
}

void CQuorvaneDlg::closeEvent(QCloseEvent* event)
{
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
    m_rowNo->setText(QString::number(count));
    for (int row = 0; row < kPhoneRows; ++row)
        m_phoneList->item(row, 0)->setText(row < count ? QString::number(row + 1) : QString());
    m_phone->clear();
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

// A click needs nothing beyond the selection change it brings.
void CQuorvaneDlg::OnListClick() {}

void CQuorvaneDlg::OnSetPhone()
{
    const QString phone = m_phone->text();
    if (phone.size() != static_cast<int>(quorvane::kPhoneLength)) {
        Messages::show(this, QString::fromLatin1(quorvane::kPhoneLengthRefusal));
        return;
    }
    const QString number = m_rowNo->text().left(7);
    if (number.isEmpty()) {
        Messages::show(this, QStringLiteral("No is empty."));
        return;
    }
    const int row = quorvane::ReadDecimal(Local8Bit(number));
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

void CQuorvaneDlg::OnConfigModeHelp()
{
    Messages::show(this, ConfigModeHelpText(m_language));
}

void CQuorvaneDlg::OnCidrHelp()
{
    for (const QString& table : CidrHelpTexts())
        Messages::show(this, table);
}
