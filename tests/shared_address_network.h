#pragma once

#include "tests/device_namespace.h"

#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX

// The field where every factory-fresh device announces from 192.168.1.200: network namespaces of
// the test's own, one for this PC and one per device, joined by a bridge in this PC's. This PC is
// 192.168.1.5/24 on the bridge; device k (from 1) has hardware address mac(k) and stays unplugged
// (no address) until plug(k). Nothing reaches a network outside these namespaces. Making it takes
// root.
class SharedAddressNetwork {
public:
    static constexpr const char* kSharedAddress = "192.168.1.200";
    static constexpr const char* kHostAddress = "192.168.1.5";

    explicit SharedAddressNetwork(int devices);
    ~SharedAddressNetwork();
    SharedAddressNetwork(const SharedAddressNetwork&) = delete;
    SharedAddressNetwork& operator=(const SharedAddressNetwork&) = delete;

    // Empty when made, else why not.
    QString make();

    QString hostNamespace() const { return m_prefix + "h"; }
    QString deviceNamespace(int device) const { return m_prefix + "d" + QString::number(device); }
    static QString mac(int device);
    QString bridge() const { return m_prefix + "br"; }

    // Device k comes up at the shared address. Empty when done, else why not.
    QString plug(int device);
    // Device k restarts with the address it was given: the shared address is free again.
    QString restart(int device, const QString& address);
    // A command to run inside a namespace: `ip netns exec NAME program arguments...`.
    QStringList inNamespace(const QString& name, const QStringList& command) const;

    // Runs ip with these arguments; empty when it succeeded, else what it said.
    static QString ip(const QStringList& arguments) { return DeviceNamespace::ip(arguments); }

private:
    int m_devices;
    QString m_prefix;
    QStringList m_made;
};

#endif
