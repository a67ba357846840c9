/*
 * Builds the settings inputs and carries values between them and the program in two forms.
 * FormValues holds the fields as they stand, while a Profile comes only from takeProfile(), which
 * converts those values or tells the user why it cannot. Opening a file reads and checks it
 * completely before showProfile() touches a field; saving goes through takeProfile() first. Which
 * inputs are enabled is decided in setLocked() from the lock and the chosen address mode, so code
 * that changes the mode calls it afterwards.
 */
#include "ui/settings_form.h"

#include "config/form_conversion.h"
#include "config/time_zones.h"
#include "provisioning/file_kind.h"
#include "provisioning/settings_file.h"
#include "provisioning/settings_file_text.h"
#include "ui/app_settings.h"
#include "ui/file_dialogs.h"
#include "ui/file_error_text.h"
#include "ui/help_texts.h"
#include "ui/ipv4_field.h"
#include "ui/messages.h"
#include "ui/object_names.h"
#include "ui/phone_list_editor.h"
#include "ui/settings_refusal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvane {

namespace {

// Returns the widget it was given, with its own type, so that a widget can be made and named in
// one expression in the constructor's initialiser list.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// For labels that read the same in every language: retranslate() does not set their text.
QLabel* fixedLabel(const char* name, const char* text, QWidget* parent)
{
    return named(new QLabel(QString::fromLatin1(text), parent), name);
}

// Lets a drop-down list show its longest item whole. Some styles (Windows') open the list only as
// wide as the box and cut longer items to "GMT...:30".
void fitPopupToItems(QComboBox* combo)
{
    // Call it once the items are in, as the width is measured from them. An item 90 pixels wide, a
    // scroll bar of 17 and a frame of 1 give 90 + 17 + 2 = 109.
    QAbstractItemView* list = combo->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) +
                          list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth());
}

} // namespace

// Members are made in the order the header declares them, not the order written here. m_timeRow
// and m_network must therefore stay declared before the widgets that take them as parent.
SettingsForm::SettingsForm(QWidget* parent)
    : QWidget(parent), m_phones(new PhoneListEditor(this)), m_timeRow(new QWidget(this)),
      m_timeZoneLabel(named(new QLabel(m_timeRow), ObjectNames::kLabelTimeZone)),
      m_timeZone(named(new QComboBox(m_timeRow), ObjectNames::kTimeZoneBox)),
      m_screenOffLabel(named(new QLabel(m_timeRow), ObjectNames::kLabelScreenOff)),
      m_screenOff(named(new QLineEdit(m_timeRow), ObjectNames::kScreenOffEdit)),
      m_secondsLabel(named(new QLabel(m_timeRow), ObjectNames::kLabelSeconds)),
      m_network(named(new QGroupBox(this), ObjectNames::kNetworkGroup)),
      m_addressModeLabel(fixedLabel(ObjectNames::kLabelAddressMode, "DHCP", m_network)),
      m_addressMode(named(new QComboBox(m_network), ObjectNames::kAddressModeBox)),
      m_ip(named(new Ipv4Field(m_network), ObjectNames::kIpField)),
      m_prefix(named(new QComboBox(m_network), ObjectNames::kPrefixBox)),
      m_cidr(named(new QPushButton(QStringLiteral("CIDR"), m_network), ObjectNames::kCidrButton)),
      m_gateway(named(new Ipv4Field(m_network), ObjectNames::kGatewayField)),
      m_middle(new QGridLayout)
{
    setObjectName(QLatin1String(ObjectNames::kMainPage));
    m_timeRow->setObjectName(QLatin1String(ObjectNames::kTimeRow));
    // In the order of their offsets (sorted by text, GMT+10 would come before GMT+2).
    for (const int minutes : timeZoneOffsets())
        m_timeZone->addItem(QString::fromStdString(timeZoneLabel(minutes)), minutes);
    // The item is found by its offset in minutes, not by its text or place. An offset that is not
    // in the list gives -1, which leaves the box with nothing selected.
    m_timeZone->setCurrentIndex(m_timeZone->findData(kDefaultTimeZoneMinutes));
    fitPopupToItems(m_timeZone);
    m_screenOff->setText(QStringLiteral("60"));
    // Wide enough for seven digits, with 12 pixels to spare.
    m_screenOff->setFixedWidth(
        m_screenOff->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_timeZoneLabel->setBuddy(m_timeZone);
    m_screenOffLabel->setBuddy(m_screenOff);
    auto* row = new QHBoxLayout(m_timeRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_timeZoneLabel);
    row->addWidget(m_timeZone);
    row->addSpacing(24);
    row->addWidget(m_screenOffLabel);
    row->addWidget(m_screenOff);
    row->addWidget(m_secondsLabel);
    row->addStretch(1);

    // Each item carries its mode as data, so addressMode() does not depend on the order or wording
    // of the items.
    m_addressMode->addItem(QStringLiteral("Static IP"), static_cast<int>(AddressMode::Static));
    m_addressMode->addItem(QStringLiteral("DHCP"), static_cast<int>(AddressMode::Dhcp));
    // The form starts in DHCP; setLocked() at the end of the constructor then disables the static
    // address fields.
    showAddressMode(AddressMode::Dhcp);
    m_ip->setZero();
    // A prefix of 30 is the longest offered: its four addresses leave two for hosts, between the
    // network and the broadcast address.
    for (int prefix = 8; prefix <= 30; ++prefix)
        m_prefix->addItem(QString::number(prefix), prefix);
    m_prefix->setCurrentIndex(m_prefix->findData(24));
    m_gateway->setZero();
    // Room for four octets of three digits with the dots between them, and a little more.
    const int fieldWidth =
        m_ip->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000.0000.0000")) + 16;
    for (Ipv4Field* field : {m_ip, m_gateway})
        field->setFixedWidth(fieldWidth);
    // In a dialog, Enter pressed in a field could otherwise press this button.
    m_cidr->setAutoDefault(false);

    // One entry for each grid row, from the top. The first has no name because its label already
    // exists as a member: retranslate() has to reach it to give it an accessible name.
    const struct {
        const char* name;
        const char* text;
        QWidget* input;
    } rows[] = {{nullptr, nullptr, m_addressMode},
                {ObjectNames::kLabelIp, "IP", m_ip},
                {ObjectNames::kLabelSubnet, "Subnet", m_prefix},
                {ObjectNames::kLabelGateway, "Gateway", m_gateway}};
    auto* grid = new QGridLayout(m_network);
    grid->setContentsMargins(6, 4, 6, 6); // tighter than the style's, to fit a laptop screen
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 4; ++i) {
        QLabel* label =
            rows[i].name ? fixedLabel(rows[i].name, rows[i].text, m_network) : m_addressModeLabel;
        label->setBuddy(rows[i].input);
        grid->addWidget(label, i, 0);
        // The drop-downs keep their own width; the address fields take the row.
        grid->addWidget(rows[i].input, i, 1,
                        qobject_cast<QComboBox*>(rows[i].input) ? Qt::AlignLeft : Qt::Alignment());
    }
    // Row 2 is the subnet's, so the button stands beside the prefix box it explains.
    grid->addWidget(m_cidr, 2, 2);
    grid->setColumnStretch(1, 1);

    // activated: the user's choices only, as the program's own selections must not run this.
    connect(m_addressMode, &QComboBox::activated, this, [this] { setLocked(m_locked); });
    connect(m_cidr, &QPushButton::clicked, this, &SettingsForm::showCidrHelp);

    m_middle->setContentsMargins(0, 0, 0, 0);
    m_middle->setVerticalSpacing(4);
    m_middle->addWidget(m_network, 0, 0);
    m_middle->setColumnStretch(0, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_timeRow);
    column->addWidget(m_phones);
    column->addLayout(m_middle);
    // These come last because they reach into every part made above, and setLocked() reads the
    // mode selected there.
    setLocked(false);
    retranslate();
}

QString SettingsForm::openSettingsFile(const QString& title)
{
    const QString path =
        FileDialogs::openFile(this, title, tr("Quorvane settings (*.json);;All files (*)"));
    // An empty path means no file was chosen, and this ends without a message.
    return path.isEmpty() ? QString() : openSettingsFileAt(path);
}

QString SettingsForm::openSettingsFileAt(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString cannotOpen = tr("Cannot open the settings in %1:\n%2\nNothing was changed.");
    // A named pipe would keep the window waiting for a writer: only regular files are read.
    const PathKind kind = kindOfTarget(path);
    // A missing file is let through on purpose: readProfileFile() then decides what the user is
    // told about it.
    if (kind != PathKind::Missing && kind != PathKind::RegularFile) {
        Messages::show(this, cannotOpen.arg(name, notARegularFileText(kind)));
        return QString();
    }
    const ProfileResult result = readProfileFile(path);
    if (!result.profile) {
        Messages::show(this, cannotOpen.arg(name, settingsFileErrorText(result.error)));
        return QString();
    }
    // Only a complete profile gets here, so a refused file leaves every field as it was and does
    // not enter the recent files.
    showProfile(*result.profile);
    AppSettings::addRecentFile(path);
    return name;
}

QString SettingsForm::saveSettingsFile(const QString& title)
{
    // Taken before the file dialog, so that the user is not asked for a name when the settings
    // cannot be saved. takeProfile() has already told them why.
    const std::optional<Profile> profile = takeProfile();
    if (!profile)
        return QString();
    const QString path =
        FileDialogs::saveFile(this, title, QStringLiteral("quorvane-settings.json"),
                              tr("Quorvane settings (*.json);;All files (*)"));
    if (path.isEmpty())
        return QString();
    FileError error;
    const QString name = QFileInfo(path).fileName();
    // A failed write returns before the path is added to the recent files.
    if (!writeProfileFile(path, *profile, &error)) {
        Messages::show(this, tr("Cannot save %1:\n%2").arg(name, fileErrorText(error)));
        return QString();
    }
    AppSettings::addRecentFile(path);
    return name;
}

void SettingsForm::showCidrHelp()
{
    for (const QString& table : cidrHelpTexts())
        Messages::show(this, table);
}

QWidget* SettingsForm::timeZoneInput() const
{
    return m_timeZone;
}

QWidget* SettingsForm::screenOffInput() const
{
    return m_screenOff;
}

QWidget* SettingsForm::cidrButton() const
{
    return m_cidr;
}

QWidget* SettingsForm::addressModeInput() const
{
    return m_addressMode;
}

QWidget* SettingsForm::gatewayInput() const
{
    return m_gateway;
}

QWidget* SettingsForm::chainPhones(QWidget* previous)
{
    return m_phones->chainTabOrder(previous);
}

void SettingsForm::retranslate()
{
    m_phones->retranslate();
    m_timeZoneLabel->setText(tr("Time Zone"));
    // The Chinese keeps the misspelling 營幕 on purpose: users know the field by it.
    m_screenOffLabel->setText(tr("Screen Auto Off"));
    m_secondsLabel->setText(tr("second(s)"));
    m_network->setTitle(tr("Network"));
    // These two names are copied from the labels, so they must be set after the labels have their
    // new texts.
    m_timeZone->setAccessibleName(m_timeZoneLabel->text());
    m_screenOff->setAccessibleName(m_screenOffLabel->text());
    // Its label says "DHCP", one of its own values: the drop-down, and for readers that go by the
    // label the label too, are named for what it chooses.
    m_addressMode->setAccessibleName(tr("Address mode"));
    m_addressModeLabel->setAccessibleName(tr("Address mode"));
    m_prefix->setAccessibleName(QStringLiteral("Subnet"));
    // An address field's octets are named after the field: "IP octet 1".
    for (const auto& [field, name] : {std::pair{m_ip, "IP"}, std::pair{m_gateway, "Gateway"}}) {
        field->setAccessibleNames(QString::fromLatin1(name), tr("%1 octet %2"));
        field->setRangeNotice(tr("255 is the largest value of an octet."));
    }
}

AddressMode SettingsForm::addressMode() const
{
    // With nothing selected the data is invalid and toInt() gives 0, so the result is then the
    // mode whose value is 0.
    return static_cast<AddressMode>(m_addressMode->currentData().toInt());
}

void SettingsForm::showAddressMode(AddressMode mode)
{
    // A selection made here does not emit activated, so the address fields keep their old enabled
    // state until the caller runs setLocked().
    m_addressMode->setCurrentIndex(m_addressMode->findData(static_cast<int>(mode)));
}

// The lock is remembered so that a change of mode can run this again with the same value. For
// example, unlocked with Static IP everything is enabled; unlocked with DHCP the IP, prefix and
// gateway are not; locked, none of the inputs listed here is. The phone editor applies the lock in
// its own way, and the CIDR button is left out, so its help stays within reach during a run.
void SettingsForm::setLocked(bool locked)
{
    m_locked = locked;
    m_phones->setLocked(locked);
    for (QWidget* input : std::initializer_list<QWidget*>{m_timeZone, m_screenOff, m_addressMode})
        input->setEnabled(!locked);
    // The static address is editable only when DHCP is not chosen.
    const bool staticAddress = !locked && addressMode() != AddressMode::Dhcp;
    for (QWidget* field : std::initializer_list<QWidget*>{m_gateway, m_ip, m_prefix})
        field->setEnabled(staticAddress);
}

// Nothing is checked or refused here; that is left to takeProfile().
FormValues SettingsForm::formValues() const
{
    FormValues form;
    form.timeZoneMinutes = m_timeZone->currentData().toInt();
    // Kept as text, so that even an entry that is not a number comes back unchanged through
    // showFormValues().
    form.screenOff = m_screenOff->text().toStdString();
    form.phoneCount = m_phones->count();
    for (const QString& number : m_phones->numbers())
        form.phones.push_back(number.toStdString());
    form.addressMode = addressMode();
    form.address = m_ip->octets();
    form.prefix = m_prefix->currentData().toInt();
    form.gateway = m_gateway->octets();
    return form;
}

void SettingsForm::showFormValues(const FormValues& values)
{
    // As in the constructor, a value missing from the list clears the selection; formValues()
    // would then read it back as 0.
    m_timeZone->setCurrentIndex(m_timeZone->findData(values.timeZoneMinutes));
    m_screenOff->setText(QString::fromStdString(values.screenOff));
    QStringList rows;
    for (const std::string& phone : values.phones)
        rows << QString::fromStdString(phone);
    // The count is passed along with the rows, as it may differ from the number of rows;
    // showProfile() passes the numbers alone.
    m_phones->setNumbers(rows, values.phoneCount);
    showAddressMode(values.addressMode);
    m_ip->setOctets(values.address);
    m_prefix->setCurrentIndex(m_prefix->findData(values.prefix));
    m_gateway->setOctets(values.gateway);
    // The mode may have changed without activated being emitted. Passing m_locked brings the
    // address fields into line with it and leaves the lock as it is.
    setLocked(m_locked);
}

std::optional<Profile> SettingsForm::takeProfile()
{
    // One reading of the fields serves both the conversion and the message, so the message quotes
    // the very values that were refused.
    const FormValues form = formValues();
    FormResult result = profileFromForm(form);
    if (!result.profile)
        Messages::show(this, settingsRefusal(result, form.address, form.prefix, form.gateway));
    // A member of a local object is not moved by a plain return, hence the explicit move. After a
    // refusal it is empty, and so is what the caller gets.
    return std::move(result.profile);
}

void SettingsForm::showProfile(const Profile& profile)
{
    m_timeZone->setCurrentIndex(m_timeZone->findData(profile.timeZoneMinutes));
    m_screenOff->setText(QString::number(profile.screenOffSeconds));
    QStringList numbers;
    for (const std::string& phone : profile.phones)
        numbers << QString::fromStdString(phone);
    m_phones->setNumbers(numbers);
    showAddressMode(profile.mode);
    // A DHCP profile leaves the IP, prefix and gateway fields untouched. An address shown before
    // stays in them, disabled, and can be edited again when the user picks Static IP.
    if (profile.mode == AddressMode::Static) {
        m_ip->setOctets(profile.address);
        m_prefix->setCurrentIndex(m_prefix->findData(profile.prefix));
        m_gateway->setOctets(profile.gateway);
    }
    setLocked(m_locked);
}

void SettingsForm::showNextAddress(const Ipv4Octets& address)
{
    // Only the IP changes: the prefix and gateway stay as they are from one device to the next. No
    // setLocked() is needed, as the mode is the same.
    m_ip->setOctets(address);
}

void SettingsForm::clearAddress()
{
    m_ip->setZero();
}

} // namespace quorvane
