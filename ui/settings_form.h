#pragma once

#include "config/form_conversion.h"
#include "config/profile.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane {

class Ipv4Field;
class PhoneListEditor;

// The device's settings as the window shows them, one above the other: the time zone and
// screen-off row, the phone group and the network group. The one place where the inputs become a
// Profile (for Set Config and Save) and a Profile becomes the inputs (for Open). The network group
// stands at the top left of a grid that the window fills with its own controls beside and below.
class SettingsForm : public QWidget {
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);

    QGridLayout* networkGrid() const { return m_middle; }

    // The settings shown; nothing when a counted phone row or the static address cannot be sent,
    // after telling the user why.
    std::optional<Profile> takeProfile();
    // Shows these settings as if the user had typed them; rows beyond the phone count are emptied.
    void showProfile(const Profile& profile);
    // Every field as it stands, sendable or not, and back: a work sheet's rows are shown in the
    // form while it is open, and the user's own values return when it is closed.
    FormValues formValues() const;
    void showFormValues(const FormValues& values);
    // The address a run of several devices gives next; zero once the subnet is used up.
    void showNextAddress(const Ipv4Octets& address);
    void clearAddress();
    // While sending every input is locked (the phone list and its row edits stay readable); idle,
    // the static address only outside DHCP.
    void setLocked(bool locked);
    void retranslate();
    // Fills the inputs from a settings file the user chooses, as if the user had typed them; a
    // file that cannot be taken changes nothing. Returns the file's name, empty when none was
    // opened.
    QString openSettingsFile(const QString& title);
    // The same for a file already named (the command line, a drop, Open Recent).
    QString openSettingsFileAt(const QString& path);
    // Saves what Set Config would send now (the counted rows only) to a file the user names;
    // returns its name once saved, else empty.
    QString saveSettingsFile(const QString& title);
    // The table of subnet prefixes, for the CIDR button and the Help menu.
    void showCidrHelp();

    // Where the window's keyboard path meets the form's inputs: it goes through the window's
    // controls between them. The address inputs (mode, IP, prefix, gateway) keep the order they
    // were made in, the gateway last; chainPhones() puts the phone group's inputs after previous
    // and returns the last.
    QWidget* timeZoneInput() const;
    QWidget* screenOffInput() const;
    QWidget* cidrButton() const;
    QWidget* addressModeInput() const;
    QWidget* gatewayInput() const;
    QWidget* chainPhones(QWidget* previous);

private:
    AddressMode addressMode() const;
    void showAddressMode(AddressMode mode);

    // Made first: the keyboard's path through what it does not name follows the order of making.
    PhoneListEditor* m_phones;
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
    QGridLayout* m_middle;
    bool m_locked = false;
};

} // namespace quorvane
