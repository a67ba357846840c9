#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

class QUdpSocket;

namespace quorvane {

// Finds out which device holds an address now: the hardware address this PC's neighbour table
// gives for it once an answer from the address has confirmed the entry after start(). Every
// factory-fresh device announces from the same address, so an entry learnt before the
// announcement may be a device configured earlier.
//
// To have the entry checked afresh, on Linux it is removed where this program may (CAP_NET_ADMIN)
// and small empty datagrams go to the address's discard port (9) meanwhile: they make the kernel
// use the entry, so a stale one is checked and, when nothing answers at its hardware address,
// looked up again. An entry the kernel holds as reachable is not checked before it turns stale
// (15 to 45 s after its last confirmation), so without that right a device configured moments
// earlier may keep it. On Windows ResolveIpNetEntry2 flushes the entry and looks the address up
// with ARP (a standard user may call it), and the datagrams go too.
class NeighbourConfirmation : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultWait{10000};

    explicit NeighbourConfirmation(QObject* parent = nullptr);
    ~NeighbourConfirmation() override;

    // Starts confirming the address on the interface with this index, ending any earlier
    // confirmation; done() follows once it is confirmed, or after wait.
    void start(const QHostAddress& device, int interfaceIndex, std::chrono::milliseconds wait);
    // Ends it without done().
    void stop();
    bool isRunning() const;
    const QHostAddress& device() const { return m_device; }

signals:
    // hardwareAddress: the device's, confirmed; empty when it could not be within the wait.
    // Emitted directly, from the event loop; the receiver may start another confirmation.
    void done(const QHostAddress& device, const QString& hardwareAddress);

private:
    void check();
    void nudge();
    void startResolving();

    QHostAddress m_device;
    int m_interfaceIndex = 0;
    std::chrono::milliseconds m_wait{0};
    QElapsedTimer m_since;
    QElapsedTimer m_lastResolve;
    QTimer m_poll;
    QTimer m_nudge;
    QUdpSocket* m_socket = nullptr;
    // Windows: the lookup running on a thread of its own; 0 running, 1 answered, 2 failed.
    std::shared_ptr<std::atomic<int>> m_resolving;
};

} // namespace quorvane
