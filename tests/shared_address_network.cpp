/*
 * Builds a small network out of Linux namespaces by running ip commands, in which several devices
 * can take the same address in turn. A successful make() has to come before plug() and restart(),
 * which work on the namespaces it created. Errors travel back as text, and the destructor deletes
 * the namespaces recorded in m_made.
 */
#include "tests/shared_address_network.h"

#ifdef Q_OS_LINUX

#include <QStandardPaths>

#include <unistd.h>

// The modulo keeps the process id to five digits, so names built on it fit Linux's 15-character
// limit for interfaces: process 1234567 and device 2 give qvf34567p2.
SharedAddressNetwork::SharedAddressNetwork(int devices)
    : m_devices(devices), m_prefix("qvf" + QString::number(::getpid() % 100000))
{}

SharedAddressNetwork::~SharedAddressNetwork()
{
    for (const QString& name : m_made)
        ip({"netns", "delete", name}); // takes the veth pairs and the bridge with it
}

QString SharedAddressNetwork::mac(int device)
{
    // Two padded hex digits: device 10 ends in 0a, and 255 is the highest that fits.
    return QStringLiteral("02:51:c0:a8:01:%1").arg(device, 2, 16, QLatin1Char('0'));
}

QString SharedAddressNetwork::make()
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root to make network namespaces");
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        return QStringLiteral("needs the ip command (iproute2)");
    QList<QStringList> steps;
    const QString host = hostNamespace();
    steps << QStringList{"netns", "add", host} << QStringList{"-n", host, "link", "set", "lo", "up"}
          << QStringList{"-n", host, "link", "add", bridge(), "type", "bridge"}
          << QStringList{"-n", host, "addr", "add", QString(kHostAddress) + "/24", "dev", bridge()}
          << QStringList{"-n", host, "link", "set", bridge(), "up"};
    for (int device = 1; device <= m_devices; ++device) {
        const QString ns = deviceNamespace(device);
        const QString hostEnd = m_prefix + "p" + QString::number(device);
        const QString deviceEnd = m_prefix + "e" + QString::number(device);
        // The pair starts under prefixed names in the caller's namespace; its device end becomes
        // eth0 only after the move, where that name is free. It stays down until plug().
        steps << QStringList{"netns", "add", ns} << QStringList{"-n", ns, "link", "set", "lo", "up"}
              << QStringList{"link", "add", hostEnd, "type", "veth", "peer", "name", deviceEnd}
              << QStringList{"link", "set", hostEnd, "netns", host}
              << QStringList{"link", "set", deviceEnd, "netns", ns}
              << QStringList{"-n", ns, "link", "set", deviceEnd, "name", "eth0"}
              << QStringList{"-n", ns, "link", "set", "eth0", "address", mac(device)}
              << QStringList{"-n", host, "link", "set", hostEnd, "master", bridge()}
              << QStringList{"-n", host, "link", "set", hostEnd, "up"};
    }
    for (const QStringList& step : steps) {
        const QString why = ip(step);
        if (!why.isEmpty())
            return "cannot set up the namespaces: " + why;
        // Recorded only once added, so after a failure midway the destructor deletes just the
        // namespaces this object created.
        if (step.value(0) == "netns" && step.value(1) == "add")
            m_made << step.value(2);
    }
    return {};
}

QString SharedAddressNetwork::plug(int device)
{
    const QString ns = deviceNamespace(device);
    QString why = ip({"-n", ns, "addr", "add", QString(kSharedAddress) + "/24", "dev", "eth0"});
    return why.isEmpty() ? ip({"-n", ns, "link", "set", "eth0", "up"}) : why;
}

QString SharedAddressNetwork::restart(int device, const QString& address)
{
    const QString ns = deviceNamespace(device);
    // Flushing first frees the shared address for the next device; the link stays up with its
    // hardware address.
    const QString why = ip({"-n", ns, "addr", "flush", "dev", "eth0"});
    return why.isEmpty() ? ip({"-n", ns, "addr", "add", address + "/24", "dev", "eth0"}) : why;
}

QStringList SharedAddressNetwork::inNamespace(const QString& name, const QStringList& command) const
{
    return QStringList{"netns", "exec", name} + command;
}

#endif
