/*
 * Builds, by running the ip command, a network namespace joined to this machine by a veth pair,
 * and deletes it on destruction. The constructor only works out names and addresses, so nothing
 * exists until make() is called. Setup and cleanup both go through ip(), where an empty string
 * means success.
 */
#include "tests/device_namespace.h"

#ifdef Q_OS_LINUX

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {
// Each made in a process gets names of its own: a namespace deleted goes a moment later.
int g_made = 0;
} // namespace

// The suffix has at most seven characters, such as 12345n0, which keeps qvh12345n0 under Linux's
// limit of 15 for an interface name. The subnet's third octet runs from 1 to 250.
DeviceNamespace::DeviceNamespace(int secondOctet)
    : m_suffix(QString::number(::getpid() % 100000) + "n" + QString::number(g_made++ % 10)),
      m_namespace("qv-mac-" + m_suffix), m_host("qvh" + m_suffix), m_device("qvd" + m_suffix),
      m_subnet(QStringLiteral("10.%1.%2").arg(secondOctet).arg(::getpid() % 250 + 1))
{}

DeviceNamespace::~DeviceNamespace()
{
    if (m_made)
        ip({"netns", "delete", m_namespace}); // takes the veth pair with it
}

QString DeviceNamespace::make()
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root to make a network namespace");
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        return QStringLiteral("needs the ip command (iproute2)");
    QString why = ip({"netns", "add", m_namespace});
    if (!why.isEmpty())
        return "cannot make a network namespace: " + why;
    // Set before the veth steps, so that when one of them fails the destructor still deletes the
    // namespace.
    m_made = true;
    const QStringList inside = {"netns", "exec", m_namespace, "ip"};
    // The order matters: the device's end can be configured from inside only after it has been
    // moved there.
    const QList<QStringList> steps = {
        {"link", "add", m_host, "type", "veth", "peer", "name", m_device},
        {"link", "set", m_device, "netns", m_namespace},
        {"addr", "add", hostAddress() + "/24", "dev", m_host},
        {"link", "set", m_host, "up"},
        inside + QStringList{"link", "set", m_device, "address", kDeviceMac},
        inside + QStringList{"addr", "add", deviceAddress() + "/24", "dev", m_device},
        inside + QStringList{"link", "set", m_device, "up"},
    };
    for (const QStringList& step : steps) {
        why = ip(step);
        if (!why.isEmpty())
            return "cannot set up the veth pair: " + why;
    }
    return {};
}

QString DeviceNamespace::ip(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    // A command that cannot start or runs past ten seconds fails too, and the text returned is
    // then never empty.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return "ip " + arguments.join(' ') + ": " +
               QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}

#endif
