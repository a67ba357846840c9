// quorvane-device-sim: plays the alarm device for bench tests without hardware. It announces itself
// to a waiting Quorvane, takes the configuration packet it answers with and prints what it holds.

#include "config/config_packet.h"
#include "platform/running_mark.h"
#include "provisioning/config_text.h"
#include "provisioning/utf8_character_type.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <limits>
#include <optional>

#ifdef Q_OS_LINUX
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if_arp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <cstring>
#endif

using namespace quorvane;

namespace {

// Plays one round of the announce-and-answer exchange over a single UDP socket. parseOptions()
// turns the command line into a checked Options value, and main() then runs an event loop in which
// one timer repeats the announcement, another limits the wait, and the socket's readyRead handler
// counts what arrives. The packet taken goes through reportReply(), whose result is kept in
// status; finish() weighs that against the packet count to choose the exit status. The timers and
// lambdas share main()'s locals by reference. The decoded configuration goes to stdout, errors and
// progress to stderr.
enum ExitStatus {
    kValidPacket = 0,
    kTimedOut = 1,
    kInvalidPacket = 2,
    kCannotRun = 3,
    kMorePackets = 4
};

// Filled in at the end of parseOptions(), once every value has passed its range check, so main()
// uses the fields without checking again. Times are milliseconds here, though --timeout and
// --linger are given in seconds.
struct Options {
    QHostAddress host;
    QHostAddress from; // AnyIPv4 unless given
    quint16 port = 0;
    int intervalMs = 0;
    int timeoutMs = 0;
    char firstByte = 0;
    bool json = false;
    bool ignoreFirst = false;
    bool gratuitousArp = false;
    int announceAfterMs = 0;
    int lingerMs = 0;
};

// The text is passed as an argument, not as the format, so a percent sign in what the user typed
// is printed as it stands.
void printError(const QString& text)
{
    std::fprintf(stderr, "quorvane-device-sim: %s\n", qUtf8Printable(text));
}

// Reads a whole number in [low, high]; 0x.. is taken too, which suits byte values.
std::optional<qint64> readInteger(const QCommandLineParser& parser, const QString& name, qint64 low,
                                  qint64 high)
{
    bool ok = false;
    // Base 0 follows the C rules, so a leading zero means octal: "010" is read as 8. Text that is
    // no number gives 0 with ok false, which is why ok is tested before the range.
    const qint64 value = parser.value(name).toLongLong(&ok, 0);
    if (ok && value >= low && value <= high)
        return value;
    // The user's text is filled in last, so a "%1" inside it is not taken for a placeholder.
    printError(QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                   .arg(name)
                   .arg(low)
                   .arg(high)
                   .arg(parser.value(name)));
    return std::nullopt;
}

// Digits are taken as they are; anything else is looked up by name, which blocks until the lookup
// ends, and the first IPv4 result wins. An IPv6 address in digits is not null, so it skips the
// lookup and is refused by the protocol check, as is a name without an IPv4 address.
std::optional<QHostAddress> readHost(const QString& host)
{
    QHostAddress address(host);
    if (address.isNull()) {
        for (const QHostAddress& found : QHostInfo::fromName(host).addresses()) {
            if (found.protocol() == QAbstractSocket::IPv4Protocol) {
                address = found;
                break;
            }
        }
    }
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return address;
    printError(QStringLiteral("--host takes an IPv4 address or a name that has one, not \"%1\"")
                   .arg(host));
    return std::nullopt;
}

// The address to announce from: one of this machine's, given as digits. Any, when not given.
std::optional<QHostAddress> readFrom(const QCommandLineParser& parser)
{
    if (!parser.isSet("from"))
        return QHostAddress(QHostAddress::AnyIPv4);
    // No name lookup here. Whether the address really belongs to this machine shows later, when
    // main() binds the socket to it.
    const QHostAddress address(parser.value("from"));
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return address;
    printError(QStringLiteral("--from takes an IPv4 address of this machine, not \"%1\"")
                   .arg(parser.value("from")));
    return std::nullopt;
}

// Gives nothing after printing the reason, which main() turns into kCannotRun.
std::optional<Options> parseOptions(QCommandLineParser& parser, const QStringList& arguments)
{
    parser.setApplicationDescription(
        "Plays the alarm device: sends announcements (first byte 0x02) to a Quorvane\n"
        "waiting for its device, takes the first reply and prints the configuration it\n"
        "carries. Run it next to Quorvane, on this machine or one in the same network,\n"
        "after pressing Set Config there. Several simulators, each announcing from its\n"
        "own loopback address (--from 127.0.0.2, --from 127.0.0.3, ...), play several\n"
        "devices side by side. Devices that share one address, each with its own\n"
        "hardware address, are played in network namespaces of their own, announcing\n"
        "by broadcast (--host 255.255.255.255).\n\n"
        "Exit status: 0 valid packet, 1 no reply in time, 2 invalid packet, 3 bad\n"
        "command line or no socket, 4 more packets came within --linger.");
    parser.addHelpOption();
    parser.addOptions({
        {"host", "Address or name of the machine running Quorvane (default 127.0.0.1).", "HOST",
         "127.0.0.1"},
        {"port", "UDP port Quorvane waits on (default 5135).", "N", "5135"},
        {"from",
         "Address of this machine to announce from and take the reply on, such as 127.0.0.2 "
         "(default: the one the system picks).",
         "ADDRESS"},
        {"interval", "Milliseconds between announcements (default 500).", "MS", "500"},
        {"timeout", "Seconds to wait for a reply in all (default 30; fractions allowed).", "S",
         "30"},
        {"first-byte", "First byte of each announcement, 0 to 255 (default 2).", "N", "2"},
        {"json", "Print the configuration as JSON."},
        {"ignore-first",
         "Take no notice of the first packet, as a device that missed it; announce on."},
        {"gratuitous-arp",
         "Linux, with the right to (root in a network namespace): first tell the network the "
         "--from address is this machine's, with a gratuitous ARP request."},
        {"announce-after",
         "Milliseconds to go on announcing after taking the packet, as a device does while it "
         "applies it (default 0).",
         "MS", "0"},
        {"linger",
         "Seconds to stay after taking the packet, counting any further packet (default 0).", "S",
         "0"},
    });
    // parse() leaves errors and --help to this function. process() would end the program itself
    // with status 1 on a bad option, and that means kTimedOut here.
    if (!parser.parse(arguments)) {
        printError(parser.errorText() + " See --help.");
        return std::nullopt;
    }
    // showHelp() ends the process, so nothing below runs for --help.
    if (parser.isSet("help"))
        parser.showHelp(kValidPacket);
    if (!parser.positionalArguments().isEmpty()) {
        printError("unexpected argument \"" + parser.positionalArguments().first() +
                   "\". See --help.");
        return std::nullopt;
    }

    constexpr int kIntMax = std::numeric_limits<int>::max();
    bool ok = false;
    // These readers all run before their results are tested further down, so one run can report
    // several bad values, each with its own message.
    const std::optional<QHostAddress> host = readHost(parser.value("host"));
    const std::optional<QHostAddress> from = readFrom(parser);
    const std::optional<qint64> port = readInteger(parser, "port", 1, 65535);
    const std::optional<qint64> interval = readInteger(parser, "interval", 1, kIntMax);
    const std::optional<qint64> firstByte = readInteger(parser, "first-byte", 0, 255);
    const std::optional<qint64> announceAfter = readInteger(parser, "announce-after", 0, kIntMax);
    // Fractions work: 0.5 becomes 500 ms. The range test below is written as a negation so that
    // "nan" is refused too, since every comparison with it is false.
    const double lingerMs = parser.value("linger").toDouble(&ok) * 1000;
    if (!ok || !(lingerMs >= 0 && lingerMs <= kIntMax)) {
        printError(QStringLiteral("--linger takes seconds from 0 to %1, not \"%2\"")
                       .arg(kIntMax / 1000)
                       .arg(parser.value("linger")));
        return std::nullopt;
    }
    const double timeoutMs = parser.value("timeout").toDouble(&ok) * 1000;
    // The lower limit is one whole millisecond because the cast below drops fractions: 0.0005 s is
    // 0.5 ms and would become a timeout of 0.
    if (!ok || !(timeoutMs >= 1 && timeoutMs <= kIntMax)) {
        printError(QStringLiteral("--timeout takes seconds from 0.001 to %1, not \"%2\"")
                       .arg(kIntMax / 1000)
                       .arg(parser.value("timeout")));
        return std::nullopt;
    }
    if (!host || !from || !port || !interval || !firstByte || !announceAfter)
        return std::nullopt;
    Options options;
    options.host = *host;
    options.from = *from;
    options.port = static_cast<quint16>(*port);
    options.intervalMs = static_cast<int>(*interval);
    options.timeoutMs = static_cast<int>(timeoutMs);
    options.firstByte = static_cast<char>(*firstByte);
    options.json = parser.isSet("json");
    options.ignoreFirst = parser.isSet("ignore-first");
    options.gratuitousArp = parser.isSet("gratuitous-arp");
    options.announceAfterMs = static_cast<int>(*announceAfter);
    options.lingerMs = static_cast<int>(lingerMs);
    // AnyIPv4 stands for "no --from given". It belongs to no single interface, so
    // sendGratuitousArp() would have no address to tell the network of.
    if (options.gratuitousArp && options.from == QHostAddress::AnyIPv4) {
        printError("--gratuitous-arp needs --from: the address to tell the network of");
        return std::nullopt;
    }
    return options;
}

QString asText(const quorvane::ConfigRecord& r, std::uint8_t checksum, const QString& sender)
{
    return QStringLiteral("Configuration packet from %1 (%2 bytes)\n")
               .arg(sender)
               .arg(quorvane::kConfigPacketSize) +
           describeConfigRecord(r, checksum);
}

// Phone bytes become one character each (Latin-1), so every byte survives in the JSON text.
QString asJson(const quorvane::ConfigRecord& r, std::uint8_t checksum, const QHostAddress& sender,
               quint16 senderPort)
{
    QJsonArray phones;
    // Just the slots in use are listed, each at its full kPhoneLength; the explicit length keeps
    // zero bytes that would otherwise end the string.
    for (int slot = 0; slot < r.phoneCount; ++slot)
        phones.append(QString::fromLatin1(reinterpret_cast<const char*>(r.phones[slot].data()),
                                          quorvane::kPhoneLength));
    // QJsonObject sorts its keys, so the output does not follow the order written here. checksumOk
    // is a constant because reportReply() comes here only with a packet the decoder accepted.
    const QJsonObject object{
        {"sender", sender.toString()},
        {"senderPort", senderPort},
        {"timeZoneFlag", r.timeZoneFlag},
        {"timeZoneOffset", r.timeZoneOffset},
        {"screenOff", r.screenOff},
        {"phoneCount", r.phoneCount},
        {"phones", phones},
        {"addressMode", static_cast<int>(r.addressMode)},
        {"address", dottedQuadText(r.address)},
        {"prefixLength", r.prefixLength},
        {"gateway", dottedQuadText(r.gateway)},
        {"checksum", checksum},
        {"checksumOk", true},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

// Decodes the reply and prints it; returns the exit status.
int reportReply(const QNetworkDatagram& reply, bool json)
{
    const QByteArray data = reply.data();
    // Points into data, which must therefore outlive every use of bytes.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    const QString sender =
        QStringLiteral("%1:%2").arg(reply.senderAddress().toString()).arg(reply.senderPort());
    const quorvane::DecodeResult decoded =
        quorvane::decodeConfigPacket(bytes, static_cast<std::size_t>(data.size()));
    if (!decoded.record) {
        printError(QStringLiteral("invalid packet from %1: %2")
                       .arg(sender, QString::fromStdString(decoded.error)));
        return kInvalidPacket;
    }
    // The checksum is the last byte of the packet. It is read after the decoder's verdict because
    // a reply shorter than kConfigPacketSize has no byte at this index.
    const std::uint8_t checksum = bytes[quorvane::kConfigPacketSize - 1];
    const QString text = json ? asJson(*decoded.record, checksum, reply.senderAddress(),
                                       static_cast<quint16>(reply.senderPort()))
                              : asText(*decoded.record, checksum, sender);
    std::fputs(qUtf8Printable(text), stdout);
    return kValidPacket;
}

// A gratuitous ARP request for the address, from the interface that holds it: the network's
// neighbour tables learn this machine's hardware address for it. Empty when sent, else why not.
QString sendGratuitousArp(const QHostAddress& address)
{
#ifdef Q_OS_LINUX
    // Stays invalid when no interface holds the address. The search does not stop at a match, so
    // if several interfaces hold it, the last one listed is used.
    QNetworkInterface holder;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip() == address)
                holder = interface;
        }
    }
    const QByteArray hardware =
        QByteArray::fromHex(holder.hardwareAddress().remove(QLatin1Char(':')).toLatin1());
    // The size test also guards the copy below, which reads ETH_ALEN bytes: "02:00:00:00:00:01"
    // without its colons is 12 hex digits, hence 6 bytes.
    if (!holder.isValid() || hardware.size() != ETH_ALEN)
        return "no interface with a hardware address holds " + address.toString();
    // With SOCK_DGRAM the kernel builds the Ethernet header from the sockaddr_ll, so the request
    // starts at the ARP header. Opening a packet socket takes a special right; without it the
    // error text is returned.
    const int fd = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP));
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Goes out byte for byte, so order and sizes must match ARP for IPv4 over Ethernet: 8 + 6 + 4
    // + 6 + 4 = 28 bytes. The braces zero it, and targetHardware stays that way.
    struct {
        arphdr header;
        unsigned char senderHardware[ETH_ALEN];
        unsigned char senderAddress[4];
        unsigned char targetHardware[ETH_ALEN];
        unsigned char targetAddress[4];
    } __attribute__((packed)) request{};
    request.header.ar_hrd = htons(ARPHRD_ETHER);
    request.header.ar_pro = htons(ETH_P_IP);
    request.header.ar_hln = ETH_ALEN;
    request.header.ar_pln = 4;
    request.header.ar_op = htons(ARPOP_REQUEST);
    const quint32 ip = htonl(address.toIPv4Address());
    std::memcpy(request.senderHardware, hardware.constData(), ETH_ALEN);
    std::memcpy(request.senderAddress, &ip, 4);
    // The same address as sender and target is what makes the request gratuitous.
    std::memcpy(request.targetAddress, &ip, 4);
    sockaddr_ll to{};
    to.sll_family = AF_PACKET;
    to.sll_protocol = htons(ETH_P_ARP);
    to.sll_ifindex = holder.index();
    to.sll_halen = ETH_ALEN;
    // The broadcast hardware address, so every host on the link gets the request.
    std::memset(to.sll_addr, 0xff, ETH_ALEN);
    const bool sent = ::sendto(fd, &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&to),
                               sizeof to) == static_cast<ssize_t>(sizeof request);
    // errno is read before close(), which may change it.
    const QString why = sent ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return why;
#else
    // A non-empty answer makes main() stop with kCannotRun instead of announcing without the ARP
    // that was asked for.
    Q_UNUSED(address);
    return QStringLiteral("only on Linux");
#endif
}

} // namespace

int main(int argc, char** argv)
{
    chooseUtf8CharacterType();
    const RunningMark running; // the installers ask to close the program first
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorvane-device-sim");
    QCommandLineParser parser;
    const std::optional<Options> options = parseOptions(parser, app.arguments());
    if (!options)
        return kCannotRun;

    QUdpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy); // the program answers on the local network directly
    // Port 0 lets the system pick a free port, so simulators sharing an address do not collide.
    // Announcements leave from this socket, so the answer comes back to it.
    if (!socket.bind(options->from, 0)) {
        QString text = "cannot open a UDP socket";
        if (options->from != QHostAddress::AnyIPv4)
            text += " on " + options->from.toString();
        printError(text + ": " + socket.errorString());
        return kCannotRun;
    }
    const QString target = QStringLiteral("%1:%2").arg(options->host.toString()).arg(options->port);
    // Built from a count and a byte so that a first byte of 0 is kept. By default the datagram is
    // 02 53 49 4D.
    const QByteArray announcement = QByteArray(1, options->firstByte) + "SIM";
    QString sendError;
    // A failed send does not end the run: the next tick tries again, and the error is shown if the
    // deadline passes.
    const auto announce = [&] {
        if (socket.writeDatagram(announcement, options->host, options->port) < 0)
            sendError = socket.errorString();
    };

    QTimer repeat;
    QObject::connect(&repeat, &QTimer::timeout, announce);
    // Limits the wait for the packet to be taken. One passed over with --ignore-first does not
    // stop it, so without a second packet the run still ends with kTimedOut.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        QString text = QStringLiteral("no reply from %1 within %2 s")
                           .arg(target)
                           .arg(options->timeoutMs / 1000.0);
        if (!sendError.isEmpty())
            text += " (last send failed: " + sendError + ")";
        printError(text);
        app.exit(kTimedOut);
    });
    // What reached this device: every packet is counted; the first is passed over with
    // --ignore-first; the one taken is printed, and with --linger any later one is counted.
    int packets = 0;
    // Also tells whether a packet was taken: exit statuses start at 0, so -1 means none yet.
    int status = -1; // of the packet taken
    QTimer linger;
    linger.setSingleShot(true);
    QTimer stopAnnouncing;
    stopAnnouncing.setSingleShot(true);
    QObject::connect(&stopAnnouncing, &QTimer::timeout, &repeat, &QTimer::stop);
    const auto finish = [&] {
        // The ignored packet is in the count too. With --ignore-first, 3 packets are one more than
        // the expected 2 and give kMorePackets; an invalid packet keeps its own status however
        // many follow.
        const int taken = options->ignoreFirst ? 2 : 1;
        if (options->lingerMs > 0 || packets > taken)
            std::fprintf(stderr, "packets received: %d\n", packets);
        app.exit(status == kValidPacket && packets > taken ? int(kMorePackets) : status);
    };
    QObject::connect(&linger, &QTimer::timeout, finish);
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        // Reads until nothing is pending, because several datagrams may wait behind one readyRead
        // signal.
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram reply = socket.receiveDatagram();
            if (!reply.isValid())
                continue;
            ++packets;
            if (options->ignoreFirst && packets == 1) {
                std::fprintf(stderr, "ignored the first packet, from %s\n",
                             qUtf8Printable(reply.senderAddress().toString()));
                continue;
            }
            if (status >= 0)
                continue; // counted; one was taken already
            // Stopped for an invalid packet as well; left running, it could end a lingering run
            // with kTimedOut.
            deadline.stop();
            status = reportReply(reply, options->json);
            // Into a pipe or file stdout is buffered, and the program may linger for long; this
            // lets a reader see the configuration at once.
            std::fflush(stdout);
            if (options->announceAfterMs > 0)
                stopAnnouncing.start(options->announceAfterMs);
            else
                repeat.stop();
            if (options->lingerMs > 0 || options->announceAfterMs > 0) {
                // The longer time counts, so that lingering does not cut the announcements short:
                // --linger 1 with --announce-after 3000 stays 3000 ms.
                linger.start(std::max(options->lingerMs, options->announceAfterMs));
                continue;
            }
            // Nothing more is to be counted. The return below matters, as the loop would otherwise
            // ask a closed socket for datagrams; app.exit() in finish() merely tells the event
            // loop to end.
            socket.close();
            finish();
            return;
        }
    });

    const QString source = options->from == QHostAddress::AnyIPv4
                               ? QString()
                               : QStringLiteral(" from ") + options->from.toString();
    std::fprintf(stderr, "Announcing%s to %s every %d ms, for up to %g s...\n",
                 qUtf8Printable(source), qUtf8Printable(target), options->intervalMs,
                 options->timeoutMs / 1000.0);
    // Sent before the first announcement, so that neighbours can have this machine's hardware
    // address when they answer.
    if (options->gratuitousArp) {
        const QString why = sendGratuitousArp(options->from);
        if (!why.isEmpty()) {
            printError("cannot send a gratuitous ARP: " + why);
            return kCannotRun;
        }
    }
    // The timer first fires after a whole interval, so the first announcement is sent by hand. A
    // quick answer waits in the socket until exec() runs the handler.
    announce();
    repeat.start(options->intervalMs);
    deadline.start(options->timeoutMs);
    return app.exec();
}
