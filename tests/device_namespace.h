#pragma once

#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX

// A device on a link of its own: a network namespace holding one end of a veth pair, its end given
// a hardware address of the test's choosing. This PC's end is 10.B.N.1/24, the device's 10.B.N.2
// with kDeviceMac; test binaries that may run at once choose different B. Making it takes root.
class DeviceNamespace {
public:
    static constexpr const char* kDeviceMac = "02:51:0a:7e:00:2d";

    explicit DeviceNamespace(int secondOctet = 213);
    ~DeviceNamespace();
    DeviceNamespace(const DeviceNamespace&) = delete;
    DeviceNamespace& operator=(const DeviceNamespace&) = delete;

    // Empty when made, else why not.
    QString make();

    QString name() const { return m_namespace; }
    QString hostAddress() const { return m_subnet + ".1"; }
    QString deviceAddress() const { return m_subnet + ".2"; }
    // This PC's end of the veth pair, and the device's (in the namespace).
    QString hostInterface() const { return m_host; }
    QString deviceInterface() const { return m_device; }

    // Runs ip with these arguments; empty when it succeeded, else what it said.
    static QString ip(const QStringList& arguments);

private:
    QString m_suffix;
    QString m_namespace;
    QString m_host;
    QString m_device;
    QString m_subnet;
    bool m_made = false;
};

#endif
