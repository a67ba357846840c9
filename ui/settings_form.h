#pragma once

#include "config/form_conversion.h"
#include "config/profile.h"

#include <QObject>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quorvane {

class Ipv4Field;
class PhoneListEditor;

// The device's settings as the window shows them: the time zone and screen-off row, the network
// group and, through the phone-list editor, the phone numbers. The one place where the widgets
// become a Profile (for Set Config and Save) and a Profile becomes the widgets (for Open). The
// main window places its two parts.
class SettingsForm : public QObject {
    Q_OBJECT
public:
    SettingsForm(PhoneListEditor* phones, QWidget* parent);

    QWidget* timeRow() const { return m_timeRow; }
    QGroupBox* networkGroup() const { return m_network; }

    // The settings shown; nothing when a counted phone row or the static address cannot be sent,
    // after telling the user why.
    std::optional<quorvane::Profile> takeProfile();
    // Shows these settings as if the user had typed them; rows beyond the phone count are emptied.
    void showProfile(const quorvane::Profile& profile);
    // Every field as it stands, sendable or not, and back: a work sheet's rows are shown in the
    // form while it is open, and the user's own values return when it is closed.
    quorvane::FormValues formValues() const;
    void showFormValues(const quorvane::FormValues& values);
    // The address a run of several devices gives next; zero once the subnet is used up.
    void showNextAddress(const quorvane::Ipv4Octets& address);
    void clearAddress();
    // While sending every input is locked; idle, the static address only outside DHCP.
    void setLocked(bool locked);
    void retranslate();

private:
    quorvane::AddressMode addressMode() const;
    void showAddressMode(quorvane::AddressMode mode);

    PhoneListEditor* m_phones;
    QWidget* m_parent;
    QWidget* m_timeRow;
    QLabel* m_timeZoneLabel;
    QComboBox* m_timeZone;
    QLabel* m_screenOffLabel;
    QLineEdit* m_screenOff;
    QLabel* m_secondsLabel;
    QGroupBox* m_network;
    QLabel* m_addressModeLabel;
    QComboBox* m_addressMode;
    Ipv4Field* m_ip;
    QComboBox* m_prefix;
    QPushButton* m_cidr;
    Ipv4Field* m_gateway;
    bool m_locked = false;
};

} // namespace quorvane
