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

#include <QStringList>

#ifdef Q_OS_LINUX
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#endif

namespace quorvane {
namespace {

// Writes two lower-case hex digits per byte, joined by colons: 00 1a 2b 03 04 05 becomes
// "00:1a:2b:03:04:05". All-zero bytes mean no address is known and give an empty string, as does a
// length of 0.
QString hardwareText(const unsigned char* bytes, int length)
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
// The kernel's states are bit flags, so they are tested one by one, the first match winning.
// Entries that need no ARP count as Permanent because, like fixed ones, they are not subject to
// confirmation. A value with none of these bits, such as NUD_NONE, is Missing.
NeighbourState stateOf(quint16 nud)
{
    if (nud & (NUD_PERMANENT | NUD_NOARP))
        return NeighbourState::Permanent;
    if (nud & NUD_REACHABLE)
        return NeighbourState::Reachable;
    if (nud & NUD_STALE)
        return NeighbourState::Stale;
    if (nud & NUD_DELAY)
        return NeighbourState::Delay;
    if (nud & NUD_PROBE)
        return NeighbourState::Probe;
    if (nud & NUD_INCOMPLETE)
        return NeighbourState::Incomplete;
    if (nud & NUD_FAILED)
        return NeighbourState::Failed;
    return NeighbourState::Missing;
}

// A netlink socket of the routing family, closed when it goes.
class RouteSocket {
public:
    // SOCK_CLOEXEC keeps the descriptor from being inherited by programs this process starts. If
    // opening fails, fd() is negative, and both users test for that before sending.
    RouteSocket() : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE))
    {
        if (m_fd < 0)
            return;
        // After one second without data recv() returns -1, which the readers below treat as the
        // end or as a failure.
        timeval wait{1, 0}; // the kernel answers at once; never hang on it
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RouteSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // reused.
    RouteSocket(const RouteSocket&) = delete;
    RouteSocket& operator=(const RouteSocket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// One contiguous netlink message: a 16-byte header, the 12-byte ndmsg, then room for one IPv4
// attribute of 8 bytes. nlmsg_len decides how much is sent: 28 bytes for a dump, 36 for a deletion
// that names its address.
struct NeighbourRequest {
    nlmsghdr header;
    ndmsg message;
    char attributes[RTA_SPACE(sizeof(in_addr))];
};

// The IPv4 neighbour table, every entry, read over netlink: the kernel gives each entry's state
// and the clock ticks since it was confirmed, which /proc/net/arp does not.
NeighbourEntry fromNetlink(const QHostAddress& device, int interfaceIndex)
{
    // Returned unchanged when the socket or the request fails, so callers cannot tell a failed
    // read from an address that is not in the table.
    NeighbourEntry found;
    RouteSocket route;
    if (route.fd() < 0)
        return found;
    NeighbourRequest request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg));
    request.header.nlmsg_type = RTM_GETNEIGH;
    // NLM_F_DUMP asks for the whole table; the address and interface are filtered here, in the
    // loop below.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.ndm_family = AF_INET;
    if (::send(route.fd(), &request, request.header.nlmsg_len, 0) < 0)
        return found;
    // The kernel sends addresses in network byte order, so the wanted one is converted once and
    // compared as raw bits.
    const quint32 wanted = htonl(device.toIPv4Address());
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK) > 0 ? ::sysconf(_SC_CLK_TCK) : 100;
    alignas(nlmsghdr) char buffer[16384];
    // A dump can span several datagrams, each holding several messages, so reading goes on until
    // NLMSG_DONE, an error or the timeout. On a timeout, whatever was found so far is returned.
    for (;;) {
        const ssize_t length = ::recv(route.fd(), buffer, sizeof buffer, 0);
        if (length <= 0)
            return found;
        // NLMSG_OK and NLMSG_NEXT work on this count as a signed number, and NLMSG_NEXT reduces it
        // as it moves forward.
        int left = static_cast<int>(length);
        for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, left);
             header = NLMSG_NEXT(header, left)) {
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR)
                return found;
            if (header->nlmsg_type != RTM_NEWNEIGH)
                continue;
            const auto* message = static_cast<const ndmsg*>(NLMSG_DATA(header));
            // Index 0 accepts entries of any interface; if several hold the address, the last one
            // in the dump is kept.
            if (message->ndm_family != AF_INET ||
                (interfaceIndex != 0 && message->ndm_ifindex != interfaceIndex))
                continue;
            NeighbourEntry entry;
            entry.state = stateOf(message->ndm_state);
            bool matches = false;
            // RTM_PAYLOAD subtracts the size of rtmsg, not ndmsg. Both are 12 bytes, so the result
            // is also the length of the attributes here.
            int attributesLength = static_cast<int>(RTM_PAYLOAD(header));
            for (auto* attribute = reinterpret_cast<rtattr*>(
                     reinterpret_cast<char*>(const_cast<ndmsg*>(message)) +
                     NLMSG_ALIGN(sizeof(ndmsg)));
                 RTA_OK(attribute, attributesLength);
                 attribute = RTA_NEXT(attribute, attributesLength)) {
                const auto* data = static_cast<const unsigned char*>(RTA_DATA(attribute));
                const auto size = RTA_PAYLOAD(attribute);
                // The match is only noted here and acted on after the loop, so the order in which
                // the address, hardware address and cache data arrive does not matter.
                if (attribute->rta_type == NDA_DST && size == sizeof(quint32)) {
                    quint32 address = 0;
                    std::memcpy(&address, data, sizeof address);
                    matches = address == wanted;
                } else if (attribute->rta_type == NDA_LLADDR && size == 6) {
                    // Only 6-byte addresses are taken; an entry with another length keeps an empty
                    // hardwareAddress.
                    entry.hardwareAddress = hardwareText(data, 6);
                } else if (attribute->rta_type == NDA_CACHEINFO && size >= sizeof(nda_cacheinfo)) {
                    nda_cacheinfo info{};
                    std::memcpy(&info, data, sizeof info);
                    // Multiplying before dividing keeps the fraction of a second: 250 ticks at 100
                    // per second give 2500 ms. The 64-bit type is needed because a 32-bit product
                    // would overflow beyond about 4.29 million ticks.
                    entry.confirmedAgo = std::chrono::milliseconds(qint64(info.ndm_confirmed) *
                                                                   1000 / ticksPerSecond);
                }
            }
            if (matches)
                found = entry;
        }
    }
}

// Removes one entry and reports whether the kernel acknowledged it. The interface must be known:
// unlike reading, deletion has no meaning for "any interface", so an index of 0 is refused before
// anything is sent.
bool deleteByNetlink(const QHostAddress& device, int interfaceIndex)
{
    RouteSocket route;
    if (route.fd() < 0 || interfaceIndex <= 0)
        return false;
    NeighbourRequest request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg)) + RTA_SPACE(sizeof(in_addr));
    request.header.nlmsg_type = RTM_DELNEIGH;
    // NLM_F_ACK makes the kernel reply on success too; without it a successful deletion would send
    // nothing and recv() would wait out its timeout.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK;
    request.header.nlmsg_seq = 2;
    request.message.ndm_family = AF_INET;
    request.message.ndm_ifindex = interfaceIndex;
    auto* attribute = reinterpret_cast<rtattr*>(request.attributes);
    attribute->rta_type = NDA_DST;
    // rta_len covers the attribute's own 4-byte header plus the 4 address bytes, so it is 8.
    attribute->rta_len = RTA_LENGTH(sizeof(in_addr));
    const quint32 address = htonl(device.toIPv4Address());
    std::memcpy(RTA_DATA(attribute), &address, sizeof address);
    if (::send(route.fd(), &request, request.header.nlmsg_len, 0) < 0)
        return false;
    alignas(nlmsghdr) char buffer[1024];
    const ssize_t length = ::recv(route.fd(), buffer, sizeof buffer, 0);
    // The cast matters: NLMSG_LENGTH of a sizeof is unsigned, and a recv() result of -1 compared
    // with it would become a huge number and pass as a full reply.
    if (length < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(nlmsgerr))))
        return false;
    const auto* header = reinterpret_cast<const nlmsghdr*>(buffer);
    if (header->nlmsg_type != NLMSG_ERROR)
        return false;
    // Error 0 is the acknowledgement; -EPERM says this program may not.
    return static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error == 0;
}
#endif

#ifdef Q_OS_WIN
// GetIpNetEntry2 and ResolveIpNetEntry2 are looked up when first needed rather than imported:
// Windows has both, but a system without them (Wine 8 has neither) still runs the program, reading
// the whole table and confirming nothing.
using GetEntryFunction = DWORD(WINAPI*)(PMIB_IPNET_ROW2);
using ResolveEntryFunction = DWORD(WINAPI*)(PMIB_IPNET_ROW2, const SOCKADDR_INET*);

// Looks a function up in the IP Helper library if that is already loaded; GetModuleHandleW neither
// loads it nor adds a reference. The result is null when the function does not exist, so callers
// must test it. Function has to match the real signature, since the cast checks nothing.
template <typename Function> Function ipHelperFunction(const char* name)
{
    const HMODULE module = ::GetModuleHandleW(L"iphlpapi.dll");
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Unreachable maps to Failed, for which neighbourHardwareAddress() gives no address. A value
// outside the listed ones counts as Missing.
NeighbourState stateOf(NL_NEIGHBOR_STATE state)
{
    switch (state) {
    case NlnsUnreachable:
        return NeighbourState::Failed;
    case NlnsIncomplete:
        return NeighbourState::Incomplete;
    case NlnsProbe:
        return NeighbourState::Probe;
    case NlnsDelay:
        return NeighbourState::Delay;
    case NlnsStale:
        return NeighbourState::Stale;
    case NlnsReachable:
        return NeighbourState::Reachable;
    case NlnsPermanent:
        return NeighbourState::Permanent;
    default:
        return NeighbourState::Missing;
    }
}

// Leaves confirmedAgo unset, which makes NeighbourConfirmation::check() rely on the outcome of its
// own lookup instead of a time.
NeighbourEntry entryOf(const MIB_IPNET_ROW2& row)
{
    NeighbourEntry entry;
    entry.state = stateOf(row.State);
    if (row.PhysicalAddressLength == 6)
        entry.hardwareAddress = hardwareText(row.PhysicalAddress, 6);
    return entry;
}

// The key for the single-entry calls. Zeroing the row matters: its InterfaceLuid stays 0, and
// Windows then identifies the interface by InterfaceIndex. The address goes in as network byte
// order.
MIB_IPNET_ROW2 rowFor(const QHostAddress& device, int interfaceIndex)
{
    MIB_IPNET_ROW2 row{};
    row.Address.si_family = AF_INET;
    row.Address.Ipv4.sin_family = AF_INET;
    row.Address.Ipv4.sin_addr.s_addr = htonl(device.toIPv4Address());
    row.InterfaceIndex = static_cast<NET_IFINDEX>(interfaceIndex);
    return row;
}

// Without an interface, the table is looked through for the address.
NeighbourEntry fromIpNetTable(const QHostAddress& device, int interfaceIndex)
{
    // Looked up once, on the first call; a null result is remembered as well, and later calls go
    // straight to the table.
    static const auto getEntry = ipHelperFunction<GetEntryFunction>("GetIpNetEntry2");
    if (interfaceIndex > 0 && getEntry) {
        MIB_IPNET_ROW2 row = rowFor(device, interfaceIndex);
        // Any failure, including an entry that does not exist, falls through to the search of the
        // whole table.
        if (getEntry(&row) == NO_ERROR)
            return entryOf(row);
    }
    NeighbourEntry found;
    PMIB_IPNET_TABLE2 table = nullptr;
    if (::GetIpNetTable2(AF_INET, &table) != NO_ERROR || table == nullptr)
        return found;
    // Here the comparison is in host byte order, so each row's address is converted, the opposite
    // of the Linux reader.
    const quint32 wanted = device.toIPv4Address();
    for (ULONG i = 0; i < table->NumEntries; ++i) {
        const MIB_IPNET_ROW2& row = table->Table[i];
        if (row.Address.si_family != AF_INET || ntohl(row.Address.Ipv4.sin_addr.s_addr) != wanted)
            continue;
        if (interfaceIndex != 0 && row.InterfaceIndex != static_cast<NET_IFINDEX>(interfaceIndex))
            continue;
        found = entryOf(row);
        // Leaves the loop rather than the function, so that the table is still freed. found holds
        // its own text by then and does not refer to the row.
        break;
    }
    ::FreeMibTable(table);
    return found;
}
#endif

} // namespace

// Both platform readers take interface index 0 as "any interface". The call reads the table as it
// stands and sends nothing to the device, so the entry may be old; its state tells how far to rely
// on it.
NeighbourEntry readNeighbourEntry(const QHostAddress& device, int interfaceIndex)
{
#if defined(Q_OS_LINUX)
    return fromNetlink(device, interfaceIndex);
#elif defined(Q_OS_WIN)
    return fromIpNetTable(device, interfaceIndex);
#else
    Q_UNUSED(device);
    Q_UNUSED(interfaceIndex);
    return {};
#endif
}

bool forgetNeighbourEntry(const QHostAddress& device, int interfaceIndex)
{
#if defined(Q_OS_LINUX)
    const NeighbourEntry entry = fromNetlink(device, interfaceIndex);
    // There is nothing to remove for a missing entry, and a permanent one is not the result of a
    // lookup, so the system would not learn it again by itself.
    if (entry.state == NeighbourState::Missing || entry.state == NeighbourState::Permanent)
        return false;
    // With index 0 the read above may find an entry, but the deletion then returns false.
    return deleteByNetlink(device, interfaceIndex);
#else
    Q_UNUSED(device);
    Q_UNUSED(interfaceIndex);
    return false;
#endif
}

// Blocks until Windows has an answer or gives up, so NeighbourConfirmation calls it on a separate
// thread. A false result is stored there as 2, after which check() may start another attempt while
// time remains.
bool resolveNeighbourEntry(const QHostAddress& device, int interfaceIndex)
{
#if defined(Q_OS_WIN)
    static const auto resolve = ipHelperFunction<ResolveEntryFunction>("ResolveIpNetEntry2");
    if (interfaceIndex <= 0 || !resolve)
        return false;
    MIB_IPNET_ROW2 row = rowFor(device, interfaceIndex);
    // The null second argument names no source address, leaving the row's interface index to
    // select where the request goes out.
    return resolve(&row, nullptr) == NO_ERROR;
#else
    Q_UNUSED(device);
    Q_UNUSED(interfaceIndex);
    return false;
#endif
}

// Gives the hardware address the table holds for a device on a directly attached subnet. It does
// not wait for or demand a fresh confirmation; that is the work of NeighbourConfirmation.
QString neighbourHardwareAddress(const QHostAddress& device, const QList<LocalAddress>& thisPc,
                                 int interfaceIndex)
{
    const std::optional<LocalAddress> via = localNetworkOf(device, thisPc, interfaceIndex);
    // A device outside the local subnets is reached through a router and has no entry of its own
    // here, and loopback has no hardware address.
    if (!via || via->loopback)
        return {};
    // Uses the interface of the matched subnet, so a caller's index of 0 has become a definite one
    // where the match supplies it.
    const NeighbourEntry entry = readNeighbourEntry(device, via->interfaceIndex);
    switch (entry.state) {
    case NeighbourState::Missing:
    case NeighbourState::Incomplete:
    case NeighbourState::Failed:
        return {};
    // Stale, Delay and Probe are accepted along with Reachable and Permanent: they still carry the
    // last known address, though it may belong to a device that has since left. The text can also
    // be empty, when the entry has no 6-byte address.
    default:
        return entry.hardwareAddress;
    }
}

} // namespace quorvane
