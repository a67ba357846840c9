// The neighbour table's API (GetIpNetTable2) is declared only when the socket headers come first,
// in this order, before Qt's headers include <windows.h>.
#ifdef _WIN32
// clang-format off
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
// clang-format on
// The COM headers make "interface" a keyword; this program's headers use it as a name.
#undef interface
#endif

#include "delivery/neighbour_table.h"

#include <QFile>
#include <QNetworkInterface>

namespace quorvane {
namespace {

QString HardwareText(const unsigned char* bytes, int length)
{
    QStringList parts;
    bool allZero = true;
    for (int i = 0; i < length; ++i) {
        parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
        allZero = allZero && bytes[i] == 0;
    }
    return allZero ? QString() : parts.join(QLatin1Char(':'));
}

#ifdef Q_OS_LINUX
// /proc/net/arp: "IP address  HW type  Flags  HW address  Mask  Device", one entry a line. Flag
// 0x2 marks a complete entry.
QString FromProcNetArp(const QHostAddress& device, const QString& interfaceName)
{
    QFile table(QStringLiteral("/proc/net/arp"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    table.readLine(); // the heading
    const QString wanted = device.toString();
    while (!table.atEnd()) {
        const QStringList fields =
            QString::fromLatin1(table.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 6 || fields[0] != wanted)
            continue;
        bool ok = false;
        const int flags = fields[2].toInt(&ok, 16);
        if (!ok || (flags & 0x2) == 0)
            continue;
        if (!interfaceName.isEmpty() && fields[5].trimmed() != interfaceName)
            continue;
        const QByteArray hardware = QByteArray::fromHex(fields[3].toLatin1());
        if (hardware.size() != 6)
            continue;
        return HardwareText(reinterpret_cast<const unsigned char*>(hardware.constData()), 6);
    }
    return {};
}
#endif

#ifdef Q_OS_WIN
QString FromIpNetTable(const QHostAddress& device, int interfaceIndex)
{
    PMIB_IPNET_TABLE2 table = nullptr;
    if (::GetIpNetTable2(AF_INET, &table) != NO_ERROR || table == nullptr)
        return {};
    QString found;
    const quint32 wanted = device.toIPv4Address();
    for (ULONG i = 0; i < table->NumEntries && found.isEmpty(); ++i) {
        const MIB_IPNET_ROW2& row = table->Table[i];
        if (row.Address.si_family != AF_INET || ntohl(row.Address.Ipv4.sin_addr.s_addr) != wanted)
            continue;
        if (interfaceIndex != 0 && row.InterfaceIndex != static_cast<NET_IFINDEX>(interfaceIndex))
            continue;
        if (row.State == NlnsUnreachable || row.State == NlnsIncomplete ||
            row.PhysicalAddressLength != 6)
            continue;
        found = HardwareText(row.PhysicalAddress, 6);
    }
    ::FreeMibTable(table);
    return found;
}
#endif

} // namespace

QString NeighbourHardwareAddress(const QHostAddress& device, const QList<LocalAddress>& thisPc,
                                 int interfaceIndex)
{
    const std::optional<LocalAddress> via = LocalNetworkOf(device, thisPc, interfaceIndex);
    if (!via || via->loopback)
        return {};
#if defined(Q_OS_LINUX)
    // The table names interfaces as the kernel does; the display name may differ.
    return FromProcNetArp(device, QNetworkInterface::interfaceNameFromIndex(via->interfaceIndex));
#elif defined(Q_OS_WIN)
    return FromIpNetTable(device, via->interfaceIndex);
#else
    Q_UNUSED(device);
    return {};
#endif
}

} // namespace quorvane
