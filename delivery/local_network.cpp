/*
 * Turns the interface list Qt reports into plain LocalAddress values and answers questions about
 * them by mask arithmetic on 32-bit IPv4 numbers. localIpv4Addresses() takes the snapshot; the
 * functions that judge sources, match devices to subnets and list subnets work only on the list
 * passed to them, so they need no real network and keep no state between calls. A snapshot goes
 * out of date when adapters change. Subnet texts feed the firewall command builder, which only
 * composes strings for someone to run.
 */
#include "delivery/local_network.h"

#include "config/ipv4.h"

#include <QNetworkInterface>
#include <QStandardPaths>
#include <QStringDecoder>

#include <functional>

namespace quorvane {

namespace {

std::optional<quint32> ipv4(const QHostAddress& address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

// Prefix lengths outside 1..32 are unknown or meaningless; callers skip them.
bool isValidPrefix(int prefixLength)
{
    return prefixLength >= 1 && prefixLength <= 32;
}

// The port is opened to the local subnets only: the protocol has no authentication, and nothing
// beyond the local network has a reason to reach it.
QStringList firewallCommands(quint16 port, const QStringList& subnets,
                             const std::function<bool(const QString&)>& present)
{
#ifdef Q_OS_WIN
    Q_UNUSED(port);
    Q_UNUSED(subnets);
    Q_UNUSED(present);
    return {};
#else
    QStringList commands;
    // The two checks are independent: with both tools present, the list holds commands for both,
    // one per subnet and tool.
    if (present(QStringLiteral("ufw"))) {
        for (const QString& subnet : subnets)
            commands.append(QStringLiteral("sudo ufw allow from %1 to any port %2 proto udp")
                                .arg(subnet)
                                .arg(port));
    }
    if (present(QStringLiteral("firewall-cmd"))) {
        for (const QString& subnet : subnets)
            commands.append(
                QStringLiteral("sudo firewall-cmd --add-rich-rule='rule family=\"ipv4\" "
                               "source address=\"%1\" port port=\"%2\" "
                               "protocol=\"udp\" accept'")
                    .arg(subnet)
                    .arg(port));
    }
    return commands;
#endif
}

} // namespace

QList<LocalAddress> localIpv4Addresses()
{
    QList<LocalAddress> local;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        const bool running =
            flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // The prefix length is stored as Qt gives it, -1 when unknown; the functions that
            // compute masks filter it out later.
            local.append({interfaceDisplayName(interface), interface.index(), entry.ip(),
                          entry.prefixLength(), flags.testFlag(QNetworkInterface::IsLoopBack),
                          running});
        }
    }
    return local;
}

QList<LocalAddress> addressesToShow(const QList<LocalAddress>& local)
{
    QList<LocalAddress> shown;
    QList<LocalAddress> running;
    for (const LocalAddress& entry : local) {
        if (entry.running)
            running.append(entry);
    }
    for (const LocalAddress& entry : running) {
        if (!entry.loopback)
            shown.append(entry);
    }
    // With only loopback and an unplugged adapter, shown is empty and the loopback address is
    // returned; with nothing running, the result is empty.
    return shown.isEmpty() ? running : shown;
}

bool isAnswerableSource(const QHostAddress& source, const QList<LocalAddress>& local)
{
    const std::optional<quint32> ip = ipv4(source);
    if (!ip || *ip == 0 || *ip == 0xFFFFFFFFu || (*ip >> 28) == 0xE) // 0xE: 224.0.0.0/4
        return false;
    for (const LocalAddress& entry : local) {
        const std::optional<quint32> own = ipv4(entry.address);
        // /31 and /32 subnets have neither a network nor a broadcast address.
        if (!own || !isValidPrefix(entry.prefixLength) || entry.prefixLength > 30)
            continue;
        const quint32 mask = prefixMask(entry.prefixLength);
        if (*ip == (*own | ~mask) || *ip == (*own & mask))
            return false;
    }
    return true;
}

std::optional<LocalAddress> localNetworkOf(const QHostAddress& device,
                                           const QList<LocalAddress>& local,
                                           int arrivalInterfaceIndex)
{
    const std::optional<quint32> ip = ipv4(device);
    if (!ip)
        return std::nullopt;
    std::optional<LocalAddress> best;
    for (const LocalAddress& entry : local) {
        if (arrivalInterfaceIndex != 0 && entry.interfaceIndex != arrivalInterfaceIndex)
            continue;
        const std::optional<quint32> own = ipv4(entry.address);
        if (!own || !isValidPrefix(entry.prefixLength))
            continue;
        if (((*ip ^ *own) & prefixMask(entry.prefixLength)) != 0)
            continue;
        // The strict comparison keeps the earlier entry when two prefixes are equally long.
        if (!best || entry.prefixLength > best->prefixLength)
            best = entry;
    }
    return best;
}

QString decodedInterfaceName(const QString& qtName)
{
#ifdef Q_OS_LINUX
    const QByteArray bytes = qtName.toLatin1();
    // toLatin1() cannot represent characters above U+00FF, so a name holding one fails this round
    // trip and is kept as it is.
    if (QString::fromLatin1(bytes) != qtName)
        return qtName; // not bytes read as Latin-1
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens on conversion to QString, so hasError() must be asked afterwards. Bytes C3
    // A9 become "é"; a lone E9 is an error and the name stays unchanged.
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? qtName : decoded;
#else
    return qtName;
#endif
}

QString interfaceDisplayName(const QNetworkInterface& interface)
{
    return decodedInterfaceName(interface.humanReadableName());
}

QStringList localSubnets(const QList<LocalAddress>& local)
{
    QStringList subnets;
    for (const LocalAddress& entry : local) {
        const std::optional<quint32> own = ipv4(entry.address);
        if (entry.loopback || !entry.running || !own || !isValidPrefix(entry.prefixLength))
            continue;
        const QString subnet =
            QStringLiteral("%1/%2")
                .arg(QHostAddress(*own & prefixMask(entry.prefixLength)).toString())
                .arg(entry.prefixLength);
        if (!subnets.contains(subnet))
            subnets.append(subnet);
    }
    return subnets;
}

QStringList firewallCommandsFor(quint16 port, const QStringList& subnets)
{
    // An ordinary user's PATH often leaves these directories out, though firewall tools are
    // commonly installed there.
    const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
    return firewallCommands(port, subnets, [&sbin](const QString& tool) {
        return !QStandardPaths::findExecutable(tool).isEmpty() ||
               !QStandardPaths::findExecutable(tool, sbin).isEmpty();
    });
}

QStringList firewallCommandsFor(quint16 port, const QStringList& subnets,
                                const QStringList& directories)
{
    return firewallCommands(port, subnets, [&directories](const QString& tool) {
        // findExecutable() searches PATH when its directory list is empty, so without this test an
        // empty list would find tools outside the given directories.
        return !directories.isEmpty() &&
               !QStandardPaths::findExecutable(tool, directories).isEmpty();
    });
}

} // namespace quorvane
