#pragma once

#include "config/config_packet.h"
#include "delivery/answered_devices.h"
#include "delivery/local_network.h"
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

struct RunOptions {
    quint16 port = quorvane::kDevicePort;
    bool severalDevices = false; // false: the run ends after one device (the window's Set Config)
    int count = 0;               // with severalDevices: end after this many devices; 0 = no limit
    std::chrono::milliseconds holdOff{kDefaultHoldOff};
    std::chrono::milliseconds hintAfter{kDefaultHintAfter};     // see noAnnouncementYet()
    std::chrono::milliseconds minInterval{kDefaultMinInterval}; // with severalDevices
    std::chrono::milliseconds refreshEvery{2000}; // how often this PC's addresses are read again
    // Where answered devices are remembered across runs (the program's memory); nullptr: this
    // run's own.
    AnsweredDevices* answered = nullptr;
    // This PC's IPv4 addresses; tests give a list of their own.
    std::function<QList<LocalAddress>()> localAddresses = LocalIpv4Addresses;
    // A work sheet's rows: the devices get them one each, in order, and the run ends after the
    // last (or at count). Each row holds its own address, so none is counted on from another.
    std::vector<quorvane::ConfigRecord> rows;
};

// A device that announced while still held off after its answer.
struct HeldOffDevice {
    QHostAddress device;
    std::chrono::milliseconds answeredAgo{0};
};

enum class RunEnd { CountReached, SubnetUsedUp };
Q_DECLARE_METATYPE(RunEnd)

// Configures devices as they announce themselves: one, or one after another. With a static
// address each next device gets the next free address of the subnet. Owns the DeliveryWorker that
// answers them; stop() and destroying the run end the wait at once.
class ProvisioningRun : public QObject {
    Q_OBJECT
public:
    ProvisioningRun(const quorvane::ConfigRecord& first, const RunOptions& options,
                    QObject* parent = nullptr);
    ~ProvisioningRun() override;

    // Binds the port; a port that cannot be bound is reported through failed().
    void start();
    // Ends the run at once; nothing more is emitted.
    void stop();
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

    // Emitted right after the packet went out.
    void deviceConfigured(const ConfiguredDevice& device);
    // Static mode: the address the next device gets.
    void nextAddressChanged(const quorvane::Ipv4Octets& address);
    // The run ended by itself and released the port; message is English, for logs and consoles.
    void finished(RunEnd why, const QString& message);
    // The port could not be bound; reason is the system's.
    void failed(const QString& reason);
    // hintAfter has passed with nothing arrived; emitted once a run.
    void noAnnouncement();
    // thisPc() changed while waiting.
    void thisPcChanged();

private:
    void onAnswered(const QHostAddress& device, const DeliveryArrival& arrival);
    void onHintTime();
    void readLocalNetwork();

    quorvane::ConfigRecord m_next;
    RunOptions m_options;
    DeliveryWorker* m_worker;
    int m_configured = 0;
    quint64 m_generation = 0; // counts start() and stop(), so a signal's receiver can end the run
    QTimer m_hint;
    bool m_hintDue = false;
    QTimer m_refresh;
    QList<LocalAddress> m_thisPc;
    QStringList m_firewallCommands;
    std::vector<quorvane::Ipv4Octets> m_taken; // never handed to a device
};
