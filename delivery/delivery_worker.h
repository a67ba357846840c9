#pragma once

#include "config/config_packet.h"
#include "delivery/answered_devices.h"
#include "delivery/local_network.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QNetworkDatagram>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QUdpSocket;

namespace quorvane {

class NeighbourConfirmation;

// Where an answered announcement came in, and who sent it.
struct DeliveryArrival {
    int interfaceIndex = 0; // 0 when the system did not say
    // Whether the sender's hardware address was looked for (a device on one of this PC's subnets,
    // not on loopback), and what it is: empty after a look means it could not be confirmed.
    bool hardwareChecked = false;
    QString hardwareAddress;
};

// Waits on a UDP port for the device's announcement (first byte 0x02) and answers its sender with
// the configuration packet: once, or device after device with setKeepWaiting(true). One instance
// per send; destroying it ends the wait at once.
class DeliveryWorker : public QObject {
    Q_OBJECT
public:
    // Datagrams read in one pass of the event loop; more wait for the next pass, so a flood on
    // the port cannot hold up the rest of the program.
    static constexpr int kDatagramsPerPass = 64;

    // Port 0 waits on a port the system chooses (see localPort()).
    explicit DeliveryWorker(const ConfigPacket& packet, quint16 port = kDevicePort,
                            QObject* parent = nullptr);
    ~DeliveryWorker() override;

    // Binds the port and starts a new run, ending any earlier one. A port that cannot be bound is
    // reported through failed().
    void start();
    // Ends the run without sending; no signal of it follows.
    void stop();
    bool isWaiting() const;
    // The port being waited on, 0 when not waiting.
    quint16 localPort() const;

    // After an answer, keep the port and wait for the next device (default: the run ends).
    void setKeepWaiting(bool keepWaiting);
    // The packet for the announcements answered from now on.
    void setPacket(const ConfigPacket& packet);
    // After its answer, a device's announcements are neither answered nor counted as ignored for
    // this long; after it, the device is a new one. Default 0: no hold. A device on one of this
    // PC's subnets (not loopback) is known by its hardware address: before its answer the worker
    // has the neighbour table's entry for the sender confirmed afresh (see NeighbourConfirmation),
    // for at most hardwareWait, and a device held off by it is held off whatever address it
    // comes from, while another device at the same address is answered. An address whose hardware
    // address cannot be confirmed is held off by the address, and answered otherwise, unless the
    // table still names a device answered before (see AnsweredDevices::wasAnswered()): the packet
    // would go to that one.
    void setHoldOff(std::chrono::milliseconds holdOff);
    // How long a hardware address is waited for before the packet goes out without one; 0: it is
    // not looked for at all. Default NeighbourConfirmation::kDefaultWait.
    void setHardwareWait(std::chrono::milliseconds wait);
    // Where answered devices are remembered; by default the worker's own memory. answered must
    // outlive the worker.
    void setAnsweredDevices(AnsweredDevices* answered);
    // While keeping the port, a new device is answered at most once per this time; announcements
    // from other new addresses within it are counted (tooCloseCount()) and not answered. A person
    // puts devices into Config mode seconds apart; a burst of sources is not devices. Default 0.
    void setMinInterval(std::chrono::milliseconds minInterval);
    // This PC's addresses, to tell its subnets' network and broadcast addresses from a device's;
    // handed on by whoever reads them. Default: none known.
    void setLocalAddresses(const QList<LocalAddress>& local);
    // Decides, just before each answer, the packet this announcer gets; nothing leaves the
    // announcement unanswered (counted as ignored). It may call stop(); then nothing is sent.
    // Default: the packet of setPacket().
    using Answerer = std::function<std::optional<QByteArray>(const QHostAddress& device,
                                                             const DeliveryArrival& arrival)>;
    void setAnswerer(Answerer answerer);

    // Of the current or last run: datagrams that were not an announcement that could be answered
    // (wrong first byte, empty, larger than 512 bytes, or from a broadcast, multicast or
    // unspecified address or port 0), and whether any datagram came at all.
    int ignoredCount() const;
    bool anythingArrived() const;
    // Of the current or last run: announcements not answered because they came too soon after the
    // last answer, and the last held-off device that announced, if any.
    int tooCloseCount() const;
    // Announcements of devices still held off after their answer.
    int heldOffCount() const;
    const QHostAddress& heldOffAnnouncer() const;
    // How long ago the device was answered, while it is held off.
    std::optional<std::chrono::milliseconds> heldSince(const QHostAddress& device) const;
    // The device whose hardware address is being confirmed before its answer; null when none.
    QHostAddress confirming() const;

signals:
    // The packet went to this announcer (IPv4, as received). Emitted directly, right after the
    // send, so a packet sent is always told of, and once; unless the worker keeps waiting, the run
    // is over and the port released by then. The receiver may call any method here, and may
    // delete the worker, at once or with deleteLater().
    void answered(const QHostAddress& device, const DeliveryArrival& arrival);
    // The packet the answerer chose could not be sent; the wait goes on. Emitted directly.
    void notSent(const QHostAddress& device);
    // The hardware address of this announcer is being confirmed; its answer (or its hold-off)
    // follows within the hardware wait. Announcements that come meanwhile are not answered: a
    // device announces again. Emitted directly.
    void confirmingHardware(const QHostAddress& device);
    // The run could not start; reason is the socket layer's own description. Queued, so it never
    // comes from inside start(); dropped if stop() or start() comes first.
    void failed(const QString& reason);

private:
    void readPendingDatagrams();
    bool shouldAnswer(const QNetworkDatagram& datagram, const DeliveryArrival& arrival);
    bool hardwareMayBeKnown(const QHostAddress& device, const DeliveryArrival& arrival) const;
    void onHardwareConfirmed(const QHostAddress& device, const QString& hardwareAddress);
    void holdOff(const QHostAddress& device, const QString& hardwareAddress);
    // Sends the answer's packet; false when the worker was deleted meanwhile.
    bool answer(const QNetworkDatagram& datagram, const DeliveryArrival& arrival);
    void closeSocket();

    QByteArray m_reply;
    quint16 m_port;
    QUdpSocket* m_socket = nullptr;
    quint64 m_generation = 0; // counts start() and stop(), so a stale run is told apart
    int m_readDepth = 0;      // readPendingDatagrams() calls on the stack
    bool m_keepWaiting = false;
    int m_ignored = 0;
    bool m_anythingArrived = false;
    std::chrono::milliseconds m_holdOff{0};
    AnsweredDevices m_ownAnswered;
    AnsweredDevices* m_answered = &m_ownAnswered;
    std::chrono::milliseconds m_minInterval{0};
    QElapsedTimer m_lastAnswer; // of this run
    int m_tooClose = 0;
    int m_heldOff = 0;
    QHostAddress m_heldOffAnnouncer;
    QString m_heldOffHardware; // the held-off announcer's, when it was held off by it
    std::chrono::milliseconds m_hardwareWait;
    NeighbourConfirmation* m_confirmation;
    // The latest announcement from the address being confirmed, and whether the address was held
    // off when any of them came.
    QNetworkDatagram m_confirmingDatagram;
    DeliveryArrival m_confirmingArrival;
    bool m_confirmingHeldByAddress = false;
    QList<LocalAddress> m_local;
    Answerer m_answerer;
};

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::DeliveryArrival)
