#pragma once

#include "config/config_packet.h"
#include "config/next_device_address.h"
#include "config/profile.h"
#include "config/work_sheet.h"
#include "delivery/answered_devices.h"
#include "delivery/local_network.h"
#include "delivery/neighbour_confirmation.h"
#include "provisioning/configured_device.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quorvane {

class DeliveryWorker;
struct DeliveryArrival;

// A device announces until it has applied its packet: for this long after it was answered, its
// address is not taken for a new device.
inline constexpr std::chrono::seconds kDefaultHoldOff{10};
// After this long with no datagram at all, the window and the tool say what usually keeps
// devices out (Config mode, the network, the firewall).
inline constexpr std::chrono::seconds kDefaultHintAfter{15};
// In a row of devices, a new one is answered at most once a second: a person puts devices into
// Config mode seconds apart, and a burst of new sources is not devices.
inline constexpr std::chrono::seconds kDefaultMinInterval{1};

// A device a job gave an address before, as its log or its records say: its label and work sheet,
// either empty (a device without a sheet, a row of a log from before the sheet column).
struct GivenDevice {
    QString label;
    QString sheet;
};

struct RunOptions {
    quint16 port = kDevicePort;
    bool severalDevices = false; // false: the run ends after one device (the window's Set Config)
    int count = 0;               // with severalDevices: end after this many devices; 0 = no limit
    std::chrono::milliseconds holdOff{kDefaultHoldOff};
    std::chrono::milliseconds hintAfter{kDefaultHintAfter};     // see noAnnouncementYet()
    std::chrono::milliseconds minInterval{kDefaultMinInterval}; // with severalDevices
    std::chrono::milliseconds refreshEvery{2000}; // how often thisPc() is read again for showing
    // Where answered devices are remembered across runs (the program's memory, or what a log
    // says); nullptr: this run's own.
    AnsweredDevices* answered = nullptr;
    // This PC's IPv4 addresses, read by the run alone: at its start, every refreshEvery, and
    // just before each packet goes out. Tests give a list of their own.
    std::function<QList<LocalAddress>()> localAddresses = localIpv4Addresses;
    // Called with each device's row just before its packet goes out; false: the row could not be
    // kept, and the packet is not sent (the callback ends the run). A device that got a packet
    // therefore always has its row. A row with resent set is the last row's device again.
    std::function<bool(const ConfiguredDevice&)> record;
    // Called when a recorded packet could not be sent after all; the wait goes on.
    std::function<void(const ConfiguredDevice&)> notSent;
    // How long a device's hardware address is waited for before its packet goes out without one
    // (see DeliveryWorker::setHardwareWait); 0: not looked for.
    std::chrono::milliseconds hardwareWait{NeighbourConfirmation::kDefaultWait};
    // With a work sheet, in place of the settings: the row the next device gets (its settings and
    // its label), read as each answer is made; nullptr once no row is left. The rows and the
    // cursor are the caller's, who moves it on deviceConfigured() and ends the run after the last
    // row (finish()). Each row keeps its own address: one that may not be given ends the run as
    // it would a single device's.
    std::function<const WorkSheetRow*()> nextRow;
    // The work sheet's file name, for the records of its rows.
    QString sheetFile;
    // Static addresses given before (as a log says): without a sheet, a row of devices passes over
    // them as over this PC's own.
    std::vector<Ipv4Octets> given;
    // With a work sheet: the device that was given a row's address before, when it is not that
    // row's (see ProvisioningSession::otherHolder). Such a row is refused as one whose address
    // is this PC's is; nullptr: none is.
    std::function<std::optional<GivenDevice>(const WorkSheetRow&)> givenToOther;
};

// The default times, one of their seconds lasting second: the window's runs (tests pass a short
// second).
RunOptions scaledRunOptions(quint16 port, std::chrono::milliseconds second);

// A device that announced while still held off after its answer.
struct HeldOffDevice {
    QHostAddress device;
    std::chrono::milliseconds answeredAgo{0};
};

enum class RunEnd { CountReached, SubnetUsedUp };

// Why an address was not given, and which one.
struct RefusedAddress {
    Ipv4Octets address{};
    AddressToGiveProblem problem = AddressToGiveProblem::None;
    QString interfaceName; // with ThisPc: the adapter that holds the address
    GivenDevice givenTo;   // with GivenBefore: the device that has it
};

// "192.168.1.2 is this PC's address (eth0)", in English, for logs and consoles.
QString refusedAddressText(const RefusedAddress& refused);

// This PC's addresses worth showing, as they are now: "192.168.1.23 (eth0)".
QStringList thisPcAddressTexts();

// Configures devices as they announce themselves: one, or one after another. With a static
// address each next device gets the next free address of the subnet. Every address is checked
// just before its packet is built (see checkAddressToGive), against this PC's addresses as they
// are then. Owns the DeliveryWorker that answers them; stop() and destroying the run end the wait
// at once.
class ProvisioningRun : public QObject {
    Q_OBJECT
public:
    // The settings as the user gave them; they are turned into the packet here and nowhere else.
    ProvisioningRun(const Profile& settings, const RunOptions& options, QObject* parent = nullptr);
    ~ProvisioningRun() override;

    // Checks the first address, then binds the port; an address that may not be given is reported
    // through addressRefused(), a port that cannot be bound through failed().
    void start();
    // Ends the run at once; nothing more is emitted.
    void stop();
    // Ends the run as its count would: the caller's work sheet has no row left. finished() follows
    // at once.
    void finish();
    bool isWaiting() const;
    quint16 localPort() const; // 0 when not waiting

    int configured() const;
    // Of the worker: datagrams that could not be answered, and whether anything arrived at all.
    int ignoredCount() const;
    bool anythingArrived() const;
    // True from hintAfter on, for as long as nothing at all has arrived: time to say what
    // usually keeps devices out.
    bool noAnnouncementYet() const;

    // Announcements not answered because they came within minInterval of the last answer.
    int tooCloseCount() const;
    // Announcements of devices still held off after their answer (by this run or an earlier one).
    int heldOffCount() const;
    // The device whose hardware address is being confirmed before its answer; null when none.
    QHostAddress confirming() const;
    // The last device that announced while held off, as long as it still is.
    std::optional<HeldOffDevice> heldOffDevice() const;

    // What the front ends show while waiting, read when the run starts and again every
    // refreshEvery: this PC's addresses worth showing, and the commands that would open the port
    // to this PC's subnets in the firewall tools found here.
    const QList<LocalAddress>& thisPc() const;
    const QStringList& firewallCommands() const;

signals:
    // Every signal comes directly from the worker's own handling; a receiver may call stop() or
    // deleteLater() in any of them, and then no further signal of this run follows.

    // Emitted right after the packet went out. With device.resent, it went again to the device
    // configured last (same hardware address, same row and address): its record is updated and
    // configured() stays as it was.
    void deviceConfigured(const ConfiguredDevice& device);
    // The hardware address of a device that announced is being confirmed before it is answered
    // (for a few seconds at most).
    void confirmingHardware(const QHostAddress& device);
    // Static mode: the address the next device gets.
    void nextAddressChanged(const Ipv4Octets& address);
    // The run ended by itself and released the port; message is English, for logs and consoles.
    void finished(RunEnd why, const QString& message);
    // The port could not be bound; reason is the system's.
    void failed(const QString& reason);
    // The address the settings name (the first device's) may not be given: the run did not start,
    // or, when this PC took the address while one device was awaited, ended without sending.
    // Queued when it comes from start().
    void addressRefused(const RefusedAddress& refused);
    // hintAfter has passed with nothing arrived; emitted once a run.
    void noAnnouncement();
    // thisPc() changed while waiting.
    void thisPcChanged();

private:
    std::optional<QByteArray> prepareAnswer(const QHostAddress& device,
                                            const DeliveryArrival& arrival);
    std::optional<RefusedAddress> checkAddress(const Ipv4Octets& address) const;
    std::optional<RefusedAddress> checkGiven(const WorkSheetRow& row) const;
    std::optional<QByteArray> prepareResend(const ConfiguredDevice& row);
    std::optional<QByteArray> recordAndEncode(const ConfiguredDevice& row);
    void onAnswered(const QHostAddress& device, const DeliveryArrival& arrival);
    void onNotSent(const QHostAddress& device);
    void onHintTime();
    void readLocalNetwork();
    void endRun();

    ConfigRecord m_next;
    RunOptions m_options;
    DeliveryWorker* m_worker;
    int m_configured = 0;
    quint64 m_generation = 0; // counts start() and stop(), so a signal's receiver can end the run
    QTimer m_hint;
    bool m_hintDue = false;
    QTimer m_refresh;
    QList<LocalAddress> m_local; // as last read
    QList<LocalAddress> m_thisPc;
    QStringList m_firewallCommands;
    std::optional<ConfiguredDevice> m_sending; // the row of the packet going out now
    std::optional<ConfiguredDevice> m_last;    // the device configured last, with its MAC
};

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::RunEnd)
Q_DECLARE_METATYPE(quorvane::RefusedAddress)
