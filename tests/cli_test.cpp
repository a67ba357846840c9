// quorvane-cli as a user runs it: a process of its own, with devices played by simulator
// processes and by sockets on loopback addresses. Every test waits on a port of its own.

#include "config/config_packet.h"
#include "tests/device_namespace.h"
#include "tests/hex_bytes.h"
#include "tests/loopback_device.h"
#include "tests/shops_sheet.h"
#include "tests/small_disk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

constexpr int kWaitMs = 20000;

const char kStaticProfile[] = R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 60,
  "phones": ["0912345678", "0987 65 43"],
  "network": { "mode": "static", "address": "192.168.1.10", "prefix": 24, "gateway": "192.168.1.11" }
}
)";

const char kDhcpProfile[] = R"({
  "quorvane": 1,
  "timeZone": "-03:30",
  "screenOffSeconds": 255,
  "phones": ["0912345678"],
  "network": { "mode": "dhcp" }
}
)";

// Written out by hand from the wire format: time-zone flag 1, -12600 s, 255 s, one phone, DHCP.
const char kDhcpPacket[] = "82 00x20 01 c8 ce ff ff ff 01 30 39 31 32 33 34 35 36 37 38 00 00x44 "
                           "01 00x9 55 f8";

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// kStaticProfile's packet for a device given this last address octet.
QByteArray staticPacket(std::uint8_t lastOctet)
{
    quorvane::ConfigRecord r;
    r.timeZoneFlag = 1;
    r.timeZoneOffset = 8 * 3600;
    r.screenOff = 60;
    r.phoneCount = 2;
    std::memcpy(r.phones[0].data(), "0912345678", 10);
    std::memcpy(r.phones[1].data(), "0987 65 43", 10);
    r.addressMode = quorvane::AddressMode::Static;
    r.address = {192, 168, 1, lastOctet};
    r.prefixLength = 24;
    r.gateway = {192, 168, 1, 11};
    const quorvane::ConfigPacket packet = quorvane::encodeConfigPacket(r);
    return QByteArray(reinterpret_cast<const char*>(packet.data()), int(packet.size()));
}

struct Ended {
    int exitCode = -1;
    QString out;
    QString err;
};

// One run of a program, its output gathered as it comes.
class Program {
public:
    Program(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        m_process.start(program, arguments);
        if (!input.isEmpty()) {
            m_process.write(input);
            m_process.closeWriteChannel();
        }
        EXPECT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits until standard error holds text.
    bool waitForError(const QString& text)
    {
        return QTest::qWaitFor(
            [this, &text] {
                read();
                return m_err.contains(text);
            },
            kWaitMs);
    }

    // Waits for the waiting line and returns the UDP port it names, 0 when none comes.
    quint16 waitingPort()
    {
        static const QRegularExpression waiting(QStringLiteral("^waiting on UDP port (\\d+) "),
                                                QRegularExpression::MultilineOption);
        QRegularExpressionMatch match;
        // A program that refused to start ends without the line: no need to wait the full time.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const bool ended = m_process.state() == QProcess::NotRunning;
                read();
                match = waiting.match(m_err);
                return match.hasMatch() || ended;
            },
            kWaitMs));
        return match.hasMatch() ? match.captured(1).toUShort() : 0;
    }

    // Waits until standard output holds text.
    bool waitForOutput(const QString& text)
    {
        return QTest::qWaitFor(
            [this, &text] {
                read();
                return m_out.contains(text);
            },
            kWaitMs);
    }

    Ended finish()
    {
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, kWaitMs))
            << "still running; standard error so far:\n"
            << (read(), m_err.toStdString());
        read();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        return {m_process.exitCode(), m_out, m_err};
    }

    qint64 processId() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Ends the program at once, as a crash or a power loss would (SIGKILL on Unix).
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }

private:
    void read()
    {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromUtf8(m_process.readAllStandardError());
        // Windows programs end their lines with CR LF; the texts are compared with LF.
        m_out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    QProcess m_process;
    QString m_out;
    QString m_err;
};

class CliTest : public testing::Test {
protected:
    QString profile(const char* text, const QString& name = "profile.json")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Starts `send` on m_port. With m_port 0 the system picks a free port: waits for the waiting
    // line and keeps the port it names in m_port, for the devices to announce to.
    std::unique_ptr<Program> send(const QString& profilePath, QStringList more = {})
    {
        auto program = std::make_unique<Program>(
            QUORVANE_CLI,
            QStringList{"send", profilePath, "--port", QString::number(m_port)} + more);
        if (m_port == 0)
            m_port = program->waitingPort();
        return program;
    }

    static Ended run(const QStringList& arguments)
    {
        return Program(QUORVANE_CLI, arguments).finish();
    }

    QTemporaryDir m_dir;
    quint16 m_port = 0;
};

QList<QStringList> csvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // New logs start with a byte order mark, for Excel.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.endsWith("\r\n"));
    QList<QStringList> rows;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        rows.append(line.split(',')); // nothing in these logs needs quoting
    return rows;
}

const QStringList kCsvHeader{"time",
                             "device address",
                             "interface",
                             "address mode",
                             "address",
                             "prefix",
                             "gateway",
                             "phone count",
                             "this PC's address",
                             "label",
                             "hardware address",
                             "sheet row",
                             "resent",
                             "sheet"};

TEST_F(CliTest, ShowPrintsThePacketAndWhatItHolds)
{
    Ended shown = run({"show", profile(kDhcpProfile)});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.err.isEmpty());
    EXPECT_EQ(shown.out.toStdString(),
              bytesOf(hexBytes(kDhcpPacket)).toHex().toStdString() + "\n" +
                  "  Time zone:       UTC-03:30 (flag 1, offset -12600 s)\n"
                  "  Screen auto-off: 255 s\n"
                  "  Phone numbers:   1\n"
                  "    1. \"0912345678\"\n"
                  "  Address mode:    dhcp\n"
                  "  Address:         0.0.0.0/0\n"
                  "  Gateway:         0.0.0.0\n"
                  "  Checksum:        0xf8 OK\n");

    shown = run({"show", profile(kStaticProfile)});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList lines = shown.out.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 190);
    EXPECT_EQ(lines[0], QString::fromLatin1(staticPacket(10).toHex()));
    EXPECT_TRUE(shown.out.contains("    2. \"0987 65 43\"\n"));
    EXPECT_TRUE(shown.out.contains("  Address:         192.168.1.10/24\n"));
}

TEST_F(CliTest, SendAnswersWithTheExactPacket)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const struct {
        const char* profile;
        QByteArray packet;
        QString result;
    } cases[] = {
        {kDhcpProfile, bytesOf(hexBytes(kDhcpPacket)), "127.0.0.2 dhcp"},
        {kStaticProfile, staticPacket(10), "127.0.0.2 static 192.168.1.10/24 gateway 192.168.1.11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        m_port = 0;
        const auto cli = send(profile(c.profile));
        LoopbackDevice device("127.0.0.2");
        EXPECT_EQ(device.announceUntilAnswered(m_port), c.packet);
        const Ended ended = cli->finish();
        EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
#ifdef Q_OS_LINUX
        EXPECT_EQ(ended.out, c.result + " via lo\n");
        EXPECT_TRUE(ended.err.contains("configured 127.0.0.2 via lo (1/1)\n"))
            << ended.err.toStdString();
#else
        EXPECT_TRUE(ended.out.startsWith(c.result));
#endif
        EXPECT_TRUE(ended.err.startsWith(QStringLiteral("waiting on UDP port %1 (").arg(m_port)))
            << ended.err.toStdString();
        EXPECT_TRUE(portIsFree(m_port));
    }
}

TEST_F(CliTest, ConfiguresThreeSimulatorsWithAdvancingAddresses)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QString log = m_dir.filePath("session.csv");
    const auto cli = send(profile(kStaticProfile), {"--count", "3", "--log", log});
    std::vector<std::unique_ptr<Program>> sims;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        sims.push_back(std::make_unique<Program>(
            QUORVANE_DEVICE_SIM, QStringList{"--from", from, "--port", QString::number(m_port),
                                             "--interval", "50", "--timeout", "15", "--json"}));
    QStringList simAddresses; // what each simulator was given
    for (auto& sim : sims) {
        const Ended ended = sim->finish();
        EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(ended.out.toUtf8()).object();
        EXPECT_EQ(json["gateway"].toString(), "192.168.1.11");
        EXPECT_EQ(json["phoneCount"].toInt(), 2);
        simAddresses.append(json["address"].toString());
    }
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains("configured 3 devices; the next free address is 192.168.1.14\n"))
        << ended.err.toStdString();

    // The devices came in some order; the addresses went out in order, passing over the gateway.
    const QStringList results = ended.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(results.size(), 3) << ended.out.toStdString();
    const QStringList given{"192.168.1.10", "192.168.1.12", "192.168.1.13"};
    QSet<QString> devices;
    for (int i = 0; i < 3; ++i) {
        const QStringList words = results[i].split(' ');
        ASSERT_GE(words.size(), 3);
        devices.insert(words[0]);
        EXPECT_EQ(words[1], "static");
        EXPECT_EQ(words[2], given[i] + "/24");
    }
    EXPECT_EQ(devices, (QSet<QString>{"127.0.0.2", "127.0.0.3", "127.0.0.4"}));
    simAddresses.sort();
    EXPECT_EQ(simAddresses, given);

    const QList<QStringList> rows = csvRows(log);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], kCsvHeader);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QStringList& row = rows[i + 1];
        ASSERT_EQ(row.size(), kCsvHeader.size());
        const QDateTime at = QDateTime::fromString(row[0], Qt::ISODate);
        EXPECT_TRUE(at.isValid()) << row[0].toStdString();
        EXPECT_LT(qAbs(at.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(row[1], results[i].split(' ')[0]);
        EXPECT_EQ(row.mid(3), (QStringList{"static", given[i], "24", "192.168.1.11", "2",
                                           "127.0.0.1/8", "", "", "", "", ""}));
    }
}

TEST_F(CliTest, StopsWithOneWhenTimeRunsOutBeforeTheCount)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const auto cli = send(profile(kDhcpProfile), {"--count", "2", "--timeout", "1"});
    LoopbackDevice device("127.0.0.2");
    EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(ended.out.count('\n'), 1);
    EXPECT_TRUE(ended.err.contains("time is up after 1 s: configured 1 of 2\n"))
        << ended.err.toStdString();
    EXPECT_TRUE(portIsFree(m_port));
}

TEST_F(CliTest, APortInUseExitsWithThree)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    m_port = holder.localPort();
    const Ended ended = send(profile(kDhcpProfile))->finish();
    EXPECT_EQ(ended.exitCode, 3);
    EXPECT_TRUE(ended.out.isEmpty());
    EXPECT_TRUE(ended.err.startsWith(
        QStringLiteral("quorvane-cli: cannot wait on UDP port %1: ").arg(m_port)))
        << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains("such as the Quorvane window")) << ended.err.toStdString();
}

// A log is added to, never replaced: a run that ends before its first device (here the port is
// taken) leaves yesterday's log as it was, and the next run's rows follow the earlier ones. Each
// row is on disk before the device's line is printed.
TEST_F(CliTest, TheLogIsAddedToAndEachRowComesBeforeItsLine)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    const QString log = m_dir.filePath("log.csv");
    const QString path = profile(kDhcpProfile);
    const auto rowsFor = [&log] {
        QStringList devices;
        for (const QStringList& row : csvRows(log))
            devices << row.value(1);
        return devices;
    };
    {
        const auto cli = send(path, {"--log", log});
        ASSERT_TRUE(cli->waitForError("waiting on"));
        QUdpSocket stranger; // one datagram that is not an announcement
        stranger.writeDatagram("hello", QHostAddress::LocalHost, m_port);
        LoopbackDevice device("127.0.0.2");
        EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
        const Ended ended = cli->finish();
        EXPECT_EQ(ended.exitCode, 0);
        EXPECT_TRUE(
            ended.err.endsWith("ignored 1 datagram that was not an announcement to answer\n"))
            << ended.err.toStdString();
    }
    const QByteArray first = fileContents(log);
    EXPECT_EQ(rowsFor(), (QStringList{"device address", "127.0.0.2"}));
    {
        QUdpSocket holder;
        ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
        m_port = holder.localPort();
        EXPECT_EQ(send(path, {"--log", log})->finish().exitCode, 3);
        EXPECT_EQ(fileContents(log), first);
    }
    m_port = 0;
    const auto cli = send(path, {"--count", "2", "--log", log});
    for (const char* address : {"127.0.0.3", "127.0.0.4"}) {
        LoopbackDevice device(address);
        EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
        ASSERT_TRUE(cli->waitForOutput(QStringLiteral("%1 dhcp").arg(address)));
        EXPECT_TRUE(rowsFor().contains(address)) << address;
    }
    EXPECT_EQ(cli->finish().exitCode, 0);
    EXPECT_EQ(rowsFor(), (QStringList{"device address", "127.0.0.2", "127.0.0.3", "127.0.0.4"}));
    EXPECT_TRUE(fileContents(log).startsWith(first));
}

// Folders and files named in Chinese and with spaces, as installers name them per customer: the
// profile is read and the log written where they were named, on Windows as on Linux.
TEST_F(CliTest, ReadsAndLogsUnderChineseNames)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("客戶 台北")));
    const QString path = profile(kDhcpProfile, QStringLiteral("客戶 台北/設定 1.json"));
    const QString log = m_dir.filePath(QStringLiteral("客戶 台北/記錄 1.csv"));
    const Ended shown = run({"show", path});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();

    const auto cli = send(path, {"--log", log});
    ASSERT_TRUE(cli->waitForError("waiting on"));
    LoopbackDevice device("127.0.0.1");
    EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    const QList<QStringList> rows = csvRows(log);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(1), "127.0.0.1");
}

#ifdef Q_OS_LINUX
// An adapter named in Chinese, as a Taiwanese Windows names its wired one (乙太網路), made in a
// network of the run's own (root only): the waiting line names it as it is named.
TEST_F(CliTest, NamesAnAdapterNamedInChinese)
{
    if (::geteuid() != 0 ||
        QProcess::execute("unshare", {"-n", "sh", "-c", "command -v ip >/dev/null"}) != 0)
        GTEST_SKIP() << "making an adapter in a network of its own needs root, unshare and ip";
    const char script[] = "ip link add 乙太網路 type veth peer name peer0 && "
                          "ip addr add 10.55.0.1/24 dev 乙太網路 && ip link set 乙太網路 up && "
                          "ip link set peer0 up && "
                          "exec \"$0\" send \"$1\" --port \"$2\" --timeout 1";
    const Ended ended = Program("unshare", {"-n", "sh", "-c", script, QUORVANE_CLI,
                                            profile(kDhcpProfile), QString::number(m_port)})
                            .finish();
    EXPECT_EQ(ended.exitCode, 1) << ended.err.toStdString(); // time is up: no device here
    EXPECT_TRUE(ended.err.contains("(乙太網路 10.55.0.1)")) << ended.err.toStdString();
}
#endif

// Refused before the port is bound (it is held: binding would end with 3), the file untouched.
TEST_F(CliTest, ALogThatIsNotASessionLogIsRefusedUntouched)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    m_port = holder.localPort();
    const QString path = profile(kDhcpProfile);
    const QString other = m_dir.filePath("other.csv");
    putFile(other, "name,phone\r\nAnn,0912345678\r\n");
    QTemporaryDir victimDir;
    const QString victim = victimDir.filePath("important.txt");
    putFile(victim, "important");
    std::vector<std::pair<QString, QString>> cases = {
        {other, "does not begin with this program's session log header"},
        {path, "is the settings file"},
        {m_dir.filePath("./profile.json"), "is the settings file"},
    };
#ifdef Q_OS_UNIX
    const auto at = [this](const char* name) {
        return QFile::encodeName(m_dir.filePath(name));
    };
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), at("link.csv").constData()), 0);
    cases.push_back({m_dir.filePath("link.csv"), "it is a symbolic link, not a regular file"});
    ASSERT_EQ(::mkfifo(at("fifo.csv").constData(), 0600), 0);
    cases.push_back({m_dir.filePath("fifo.csv"), "it is a named pipe (FIFO), not a regular file"});
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.csv"));
    cases.push_back({m_dir.filePath("folder.csv"), "it is a folder, not a regular file"});
    // A device like /dev/null, made here where the test may (as root).
    if (::mknod(at("null.csv").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back({m_dir.filePath("null.csv"), "it is a device, not a regular file"});
#endif
    // What each path names, and the content of those that are files (a pipe is not read: that
    // would wait for a writer).
    const auto state = [](const QString& path) {
        return QFileInfo(path).isSymLink() || !QFileInfo(path).isFile()
                   ? QByteArray::number(int(QFileInfo(path).isSymLink())) +
                         QByteArray::number(int(QFileInfo(path).isDir()))
                   : fileContents(path);
    };
    QMap<QString, QByteArray> before;
    for (const auto& [log, message] : cases)
        before[log] = state(log);
    for (const auto& [log, message] : cases) {
        SCOPED_TRACE(log.toStdString());
        const Ended ended = send(path, {"--log", log})->finish();
        EXPECT_EQ(ended.exitCode, 2);
        EXPECT_TRUE(ended.err.contains(message)) << ended.err.toStdString();
        EXPECT_FALSE(ended.err.contains("waiting on")) << ended.err.toStdString();
    }
    for (const auto& [log, message] : cases)
        EXPECT_EQ(state(log), before[log]) << log.toStdString();
    EXPECT_EQ(fileContents(victim), "important");
    EXPECT_EQ(fileContents(path), QByteArray(kDhcpProfile));
}

// The log fills the disk: the run stops at once with 4 and the system's reason, the rows written
// so far intact. On a tmpfs where the test may mount one, else with a file size limit.
TEST_F(CliTest, ALogThatCannotTakeARowStopsTheRun)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "no small disk to fill and no file size limit for a test on Windows";
#endif
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    SmallDisk disk;
    const QString log = disk.mounted() ? disk.filePath("log.csv") : m_dir.filePath("log.csv");
    // The header and a row, one block in all: the next row needs a block the disk no longer has.
    QByteArray earlier =
        "time,device address,interface,address mode,address,prefix,gateway,"
        "phone count,this PC's address,label,hardware address,sheet row,resent,sheet\r\n";
    earlier += QByteArray(4096 - earlier.size() - 2, 'x') + "\r\n";
    putFile(log, earlier);
    std::unique_ptr<FileSizeLimit> limit;
    if (disk.mounted())
        disk.fill();
    else
        limit = std::make_unique<FileSizeLimit>(earlier.size());
    const auto cli = send(profile(kDhcpProfile), {"--count", "3", "--log", log});
    limit.reset(); // the program keeps the limit it started with
    ASSERT_TRUE(cli->waitForError("waiting on"));
    LoopbackDevice device("127.0.0.2");
    device.announce(m_port);
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 4) << ended.err.toStdString();
    EXPECT_TRUE(ended.out.isEmpty()) << ended.out.toStdString(); // no line without its row
    EXPECT_TRUE(ended.err.contains(QStringLiteral("cannot write the log %1: ").arg(log)))
        << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(disk.mounted() ? "No space left on device" : "File too large"))
        << ended.err.toStdString();
    // The row comes first: a device whose row could not be written gets no packet.
    EXPECT_TRUE(ended.err.contains("before the device at 127.0.0.2 was answered"))
        << ended.err.toStdString();
    EXPECT_FALSE(device.wasAnswered());
    EXPECT_EQ(ended.err.count("cannot write"), 1);
    EXPECT_EQ(fileContents(log), earlier);
    EXPECT_TRUE(portIsFree(m_port));
}

TEST_F(CliTest, ReadsTheProfileFromStandardInput)
{
    const Ended shown = Program(QUORVANE_CLI, {"show", "-"}, kDhcpProfile).finish();
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.startsWith(bytesOf(hexBytes(kDhcpPacket)).toHex() + "\n"));
    const Ended refused = Program(QUORVANE_CLI, {"show", "-"}, "{").finish();
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.startsWith("quorvane-cli: standard input: "))
        << refused.err.toStdString();
    // A valid profile followed by more than the limit of spaces is refused, not cut short.
    const QByteArray padded = QByteArray(kDhcpProfile) + QByteArray(70000, ' ');
    const Ended tooLarge = Program(QUORVANE_CLI, {"show", "-"}, padded).finish();
    EXPECT_EQ(tooLarge.exitCode, 2);
    EXPECT_TRUE(tooLarge.err.contains("larger than 64 KiB")) << tooLarge.err.toStdString();
}

TEST_F(CliTest, RefusedInputSendsNothingAndLeavesThePortAlone)
{
    // The port is held: a run that tried to bind it would end with 3, not 2.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    m_port = holder.localPort();
    const QString tooLong = profile(kStaticProfile, "long.json");
    QFile(tooLong).resize(quorvane::kConfigPacketSize + 70000);
    const QString log = m_dir.filePath("never.csv");
    const QString port = QString::number(m_port);
    // The system's own words for a missing file ("No such file or directory" on Linux).
    QFile missing(m_dir.filePath("missing.json"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    const std::pair<QStringList, QString> cases[] = {
        {{"send",
          profile(R"({"quorvane": 1, "timeZone": "+08:00", "screenOffSeconds": 300,
             "phones": [], "network": {"mode": "dhcp"}})",
                  "bad.json"),
          "--port", port, "--log", log},
         "bad.json: screenOffSeconds"},
        {{"send", m_dir.filePath("missing.json"), "--port", port},
         "missing.json: cannot open the file: " + missing.errorString()},
        {{"send", tooLong, "--port", port}, "long.json: the file is larger than 64 KiB"},
        {{"show", m_dir.filePath("missing.json")}, missing.errorString()},
        {{"send", profile(kDhcpProfile), "--port", port, "--log", m_dir.filePath("no/dir/x.csv")},
         "cannot write the log"},
        {{"send", profile(kDhcpProfile), "--port", port, "--count", "-1"},
         "--count takes a whole number from 0 to 1000000, not \"-1\". See quorvane-cli --help."},
        {{"send"}, "send needs a PROFILE"},
        {{}, "no command given"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Ended ended = run(arguments);
        EXPECT_EQ(ended.exitCode, 2);
        EXPECT_TRUE(ended.out.isEmpty());
        EXPECT_TRUE(ended.err.startsWith("quorvane-cli: ")) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(message)) << ended.err.toStdString();
        EXPECT_FALSE(ended.err.contains("waiting on")) << ended.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(holder.hasPendingDatagrams());
}

#ifdef Q_OS_UNIX
TEST_F(CliTest, AnInterruptedRunWritesItsLog)
{
    const struct {
        int signal;
        const char* count;
        int exitCode;
    } cases[] = {{SIGINT, "0", 0}, {SIGTERM, "3", 1}, {SIGHUP, "0", 0}, {SIGPIPE, "3", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        m_port = 0;
        const QString log = m_dir.filePath(QStringLiteral("interrupted-%1.csv").arg(c.signal));
        const auto cli =
            send(profile(kStaticProfile), {"--count", c.count, "--timeout", "0", "--log", log});
        LoopbackDevice device("127.0.0.2");
        EXPECT_EQ(device.announceUntilAnswered(m_port), staticPacket(10));
        ASSERT_TRUE(cli->waitForError("configured 127.0.0.2"));
        ::kill(static_cast<pid_t>(cli->processId()), c.signal);
        const Ended ended = cli->finish();
        EXPECT_EQ(ended.exitCode, c.exitCode) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains("interrupted: configured 1")) << ended.err.toStdString();
        const QList<QStringList> rows = csvRows(log);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0], kCsvHeader);
        EXPECT_EQ(rows[1][1], "127.0.0.2");
        EXPECT_TRUE(portIsFree(m_port));
    }
}

// A sheet's run that ends before its last row, whatever ends it, exits with 1 and names the row
// to go on from; a --count beyond the rows left is refused before the port is bound.
TEST_F(CliTest, ASheetRunThatEndsBeforeItsLastRowExitsWithOneAndNamesTheNextRow)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QString sheet = m_dir.filePath(QStringLiteral("three.csv"));
    {
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("label\nA\n\nB\nC\n"); // B is on the spreadsheet's row 4
    }
    const QString settings = profile(kDhcpProfile);
    const struct {
        const char* name;
        int signal; // 0: none, the run ends by itself
        QStringList more;
        const char* end;
    } cases[] = {
        {"SIGINT", SIGINT, {"--timeout", "0"}, "interrupted: configured 1 device"},
        {"SIGTERM", SIGTERM, {"--timeout", "0"}, "interrupted: configured 1 device"},
        {"SIGHUP", SIGHUP, {"--timeout", "0"}, "interrupted: configured 1 device"},
        {"time", 0, {"--timeout", "1"}, "time is up after 1 s"},
        {"count", 0, {"--count", "1"}, "configured 1 device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_port = 0;
        const auto cli = send(settings, QStringList{"--sheet", sheet} + c.more);
        LoopbackDevice device("127.0.0.2");
        EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
        ASSERT_TRUE(cli->waitForError(": row 2 — A\n"));
        if (c.signal != 0)
            ::kill(static_cast<pid_t>(cli->processId()), c.signal);
        const Ended ended = cli->finish();
        EXPECT_EQ(ended.exitCode, 1) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(c.end)) << ended.err.toStdString();
        EXPECT_TRUE(
            ended.err.endsWith("the sheet's next row is row 4 — B; go on with --from-row 4\n"))
            << ended.err.toStdString();
    }

    m_port = 0;
    const Ended refused =
        run({"send", settings, "--sheet", sheet, "--from-row", "3", "--count", "3", "--port", "0"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(refused.err.contains("waiting on")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--count 3 is more than the 2 rows left on the sheet from row "
                                     "4; nothing was sent"))
        << refused.err.toStdString();
}

#endif

#ifdef Q_OS_LINUX
// Another PC on a link of its own, for quorvane-cli: a network namespace whose only addresses are
// those of its end of a veth pair: 10.217.N.2 and, when given, one more (192.168.1.12/24).
// quorvane-cli runs in it; the device is the simulator on this PC's end, announcing across.
class AnotherPc {
public:
    // Empty when made, else why not.
    QString make(const QString& address)
    {
        QString why = m_ns.make();
        if (why.isEmpty() && !address.isEmpty())
            why = DeviceNamespace::ip({"netns", "exec", m_ns.name(), "ip", "addr", "add",
                                       address + "/24", "dev", m_ns.deviceInterface()});
        return why;
    }
    std::unique_ptr<Program> send(const QStringList& arguments)
    {
        return std::make_unique<Program>(
            "ip", QStringList{"netns", "exec", m_ns.name(), QUORVANE_CLI, "send"} + arguments);
    }
    // A device on this PC's end announces to quorvane-cli across the link until answered.
    bool configure(quint16 port)
    {
        QProcess device;
        device.start(QUORVANE_DEVICE_SIM,
                     {"--host", m_ns.deviceAddress(), "--port", QString::number(port), "--interval",
                      "20", "--timeout", "10"});
        return device.waitForFinished(kWaitMs) && device.exitCode() == 0;
    }

private:
    DeviceNamespace m_ns{217}; // not the other tests' subnets
};
#endif

// A job remembers what it gave: the same command run again with the same log, or continued on
// another PC, gives neither an address nor a sheet's row a second time, and each run says where it
// goes on. A sheet's row whose address the log gave another device is refused for that row.
TEST_F(CliTest, RunsAddingToOneLogGiveNoAddressAndNoRowTwice)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QString settings = profile(kStaticProfile);
    const QString sheet = m_dir.filePath(QStringLiteral("three.csv"));
    {
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each row takes the next free address from .10 as the sheet and the settings plan it,
        // passing over the gateway .11: .10, .12, .13 on every PC.
        file.write("label\nA\nB\nC\n");
    }
    const QString plainLog = m_dir.filePath(QStringLiteral("plain.csv"));
    const QString sheetLog = m_dir.filePath(QStringLiteral("sheet.csv"));
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* given; // the device's address, empty: nothing is sent
        const char* said;  // on standard error
        // The PC the run is on: nullptr this one, else one whose address in 192.168.1.0/24 is
        // this (empty for none).
        const char* anotherPc = nullptr;
    } runs[] = {
        {"first", {"--count", "1", "--log", plainLog}, 0, "192.168.1.10", "configured 127.0.0.2"},
        {"the same again",
         {"--count", "1", "--log", plainLog},
         0,
         "192.168.1.12",
         "configured 127.0.0.3"},
        {"a sheet whose first row's address the log gave",
         {"--sheet", sheet, "--log", plainLog},
         2,
         "",
         "192.168.1.10 was given before, to a device without a label, as the log "},
        {"a sheet's first row, this PC 192.168.1.12",
         {"--sheet", sheet, "--count", "1", "--log", sheetLog},
         1,
         "192.168.1.10",
         "go on with --from-row 3",
         "192.168.1.12"},
        {"continued from another PC, none of whose addresses is in the sheet's subnet",
         {"--sheet", sheet, "--count", "1", "--log", sheetLog},
         1,
         "192.168.1.12",
         "holds 1 row of the sheet as done; going on at row 3 — B"},
        {"to the end",
         {"--sheet", sheet, "--log", sheetLog},
         0,
         "192.168.1.13",
         "holds 2 rows of the sheet as done; going on at row 4 — C"},
        {"nothing left",
         {"--sheet", sheet, "--log", sheetLog},
         0,
         "",
         "every row of the sheet is in the log already; nothing was sent"},
    };
    int device = 2;
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        m_port = 0;
        std::unique_ptr<Program> cli;
        QByteArray packet;
#ifdef Q_OS_LINUX
        AnotherPc pc;
        const QString why = r.anotherPc ? pc.make(r.anotherPc) : QString();
        if (r.anotherPc && why.isEmpty()) {
            cli = pc.send(QStringList{settings, "--port", "0"} + r.arguments);
            m_port = cli->waitingPort();
            ASSERT_NE(m_port, 0);
            packet = pc.configure(m_port) ? QByteArray(95, 'x') : QByteArray();
            EXPECT_TRUE(cli->waitForError(QStringLiteral(" %1)").arg(r.anotherPc))); // its address
        }
        if (!why.isEmpty()) // the run is made on this PC: the rows that follow stay the same
            std::printf("the other PC is this one: %s\n", why.toLocal8Bit().constData());
#endif
        if (!cli) {
            cli = send(settings, r.arguments);
            if (!QString(r.given).isEmpty()) {
                LoopbackDevice announcer(
                    QStringLiteral("127.0.0.%1").arg(device++).toLatin1().constData());
                packet = announcer.announceUntilAnswered(m_port);
            }
        }
        const Ended ended = cli->finish();
        EXPECT_EQ(ended.exitCode, r.exitCode) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(r.said)) << ended.err.toStdString();
        if (QString(r.given).isEmpty()) {
            EXPECT_TRUE(ended.out.isEmpty()) << ended.out.toStdString();
            continue;
        }
        ASSERT_EQ(packet.size(), 95) << ended.err.toStdString();
        EXPECT_TRUE(ended.out.contains(QStringLiteral(" static %1/24").arg(r.given)))
            << ended.out.toStdString();
    }
    QStringList labels;
    for (const QStringList& row : csvRows(sheetLog).mid(1))
        labels << row.value(4) + " " + row.value(9) + " " + row.value(11) + " " + row.value(13);
    EXPECT_EQ(labels, (QStringList{"192.168.1.10 A 2 three.csv", "192.168.1.12 B 3 three.csv",
                                   "192.168.1.13 C 4 three.csv"}));
    EXPECT_EQ(csvRows(plainLog).size(), 3); // the refused sheet added nothing
}

#ifdef Q_OS_UNIX
// `quorvane-cli send … | head -n1`: the reader goes after the first line. The next device is
// still answered and logged, then the run ends as when interrupted, its log complete.
TEST_F(CliTest, AClosedOutputEndsTheRunWithTheLogComplete)
{
    const QString log = m_dir.filePath("piped.csv");
    // The brace group closes the pipe once head has its line, and says so.
    Program cli("bash", {"-c",
                         "\"$0\" \"$@\" | { head -n1; exec <&-; echo closed >&2; }; "
                         "exit ${PIPESTATUS[0]}",
                         QUORVANE_CLI, "send", profile(kDhcpProfile), "--port",
                         QString::number(m_port), "--count", "0", "--timeout", "0", "--log", log});
    m_port = cli.waitingPort();
    LoopbackDevice first("127.0.0.2");
    EXPECT_FALSE(first.announceUntilAnswered(m_port).isEmpty());
    ASSERT_TRUE(cli.waitForError("closed"));
    LoopbackDevice second("127.0.0.3");
    EXPECT_FALSE(second.announceUntilAnswered(m_port).isEmpty());
    const Ended ended = cli.finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "127.0.0.2 dhcp via lo\n");
    EXPECT_TRUE(ended.err.contains("interrupted: configured 2 devices")) << ended.err.toStdString();
    const QList<QStringList> rows = csvRows(log);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][1], "127.0.0.2");
    EXPECT_EQ(rows[2][1], "127.0.0.3");
    EXPECT_TRUE(portIsFree(m_port));
}
#endif

TEST_F(CliTest, HintsAtTheUsualCausesWhenNothingArrives)
{
    const auto cli = send(profile(kDhcpProfile), {"--hint-after", "0.2", "--timeout", "1"});
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_TRUE(ended.out.isEmpty());
    EXPECT_TRUE(ended.err.contains(
        QStringLiteral("no announcement yet: check that the device is in Config mode, on the same "
                       "network as one of the addresses above, and that the firewall lets UDP port "
                       "%1 in\n")
            .arg(m_port)))
        << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains("time is up after 1 s: configured 0 of 1\n"));
}

// --start begins the row elsewhere without editing the profile; the end names the next free
// address, where the next batch can start. A start no device can have sends nothing.
TEST_F(CliTest, StartsTheRowAtTheGivenAddress)
{
    const QString path = profile(kStaticProfile);
    const auto cli = send(path, {"--start", "192.168.1.50", "--min-interval", "0"});
    LoopbackDevice device("127.0.0.2");
    EXPECT_EQ(device.announceUntilAnswered(m_port), staticPacket(50));
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains("configured 1 device; the next free address is 192.168.1.51\n"))
        << ended.err.toStdString();

    const struct {
        const char* profile;
        const char* start;
        QString message;
    } refused[] = {
        {kStaticProfile, "192.168.1.11",
         "quorvane-cli: --start: network.address: 192.168.1.11 is the gateway's address\n"},
        {kStaticProfile, "192.168.1.255",
         "quorvane-cli: --start: network.address: 192.168.1.255 is the broadcast address of "
         "192.168.1.0/24, not a host address\n"},
        {kDhcpProfile, "192.168.1.50", "--start needs a profile with a static address\n"},
        {kStaticProfile, "192.168.1.200",
         "quorvane-cli: 192.168.1.200 is the address factory-fresh devices announce from: no "
         "device is given it\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.start);
        const Ended refusedRun = send(profile(c.profile), {"--start", c.start})->finish();
        EXPECT_EQ(refusedRun.exitCode, 2);
        EXPECT_TRUE(refusedRun.err.contains(c.message)) << refusedRun.err.toStdString();
        EXPECT_TRUE(portIsFree(m_port));
    }
}

TEST_F(CliTest, PrintsHelpAndVersion)
{
    Ended ended = run({"--version"});
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.out, QStringLiteral("quorvane-cli %1\n").arg(QUORVANE_PROJECT_VERSION));
    ended = run({"--help"});
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_TRUE(ended.out.startsWith("Usage:\n  quorvane-cli send PROFILE"));
    EXPECT_TRUE(ended.err.isEmpty());
}

#ifndef Q_OS_WIN
// Started without a UTF-8 locale (a fresh system, cron, a reset sudo), the programs print what
// they print on success and nothing on standard error: Qt 6.8 would warn there of the locale.
TEST_F(CliTest, SaysNothingOfTheLocaleOnStandardError)
{
    const QString path = profile(kDhcpProfile);
    const QStringList environments[] = {
        {"-i"}, {"-i", "LANG=C"}, {"-i", "LC_ALL=C", "LANG=C.UTF-8"}};
    for (const QStringList& environment : environments) {
        SCOPED_TRACE(environment.join(' ').toStdString());
        Ended ended = Program("env", environment + QStringList{QUORVANE_CLI, "--version"}).finish();
        EXPECT_EQ(ended.exitCode, 0);
        EXPECT_EQ(ended.out, QStringLiteral("quorvane-cli %1\n").arg(QUORVANE_PROJECT_VERSION));
        EXPECT_EQ(ended.err, QString());
        ended = Program("env", environment + QStringList{QUORVANE_CLI, "show", path}).finish();
        EXPECT_EQ(ended.exitCode, 0);
        EXPECT_FALSE(ended.out.isEmpty());
        EXPECT_EQ(ended.err, QString());
        ended = Program("env", environment + QStringList{QUORVANE_DEVICE_SIM, "--help"}).finish();
        EXPECT_EQ(ended.exitCode, 0);
        EXPECT_TRUE(ended.out.contains("--host"));
        EXPECT_EQ(ended.err, QString());
    }
}
#endif

// A sheet of 20 rows, each with its own phones and static address (some left to the next free
// one): show --sheet prints each row's packet with its label, and 20 simulators announcing one
// after another each receive exactly the packet printed for their row.
TEST_F(CliTest, ConfiguresTwentySimulatorsFromASheet)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    constexpr int kRows = 20;
    const ShopsSheet shops = makeShopsSheet(kRows);
    const QByteArray& sheet = shops.bytes;
    const QStringList& labels = shops.labels;
    const QString sheetPath = m_dir.filePath(QStringLiteral("sheet.csv"));
    {
        QFile file(sheetPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sheet);
    }
    const QString profilePath = profile(kStaticProfile);

    // What show prints: "row N: LABEL" (the spreadsheet's row), the packet in hex, then what it
    // holds.
    const Ended shown = run({"show", profilePath, "--sheet", sheetPath});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList blocks = shown.out.split(
        QRegularExpression("^(?=row )", QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
    ASSERT_EQ(blocks.size(), kRows) << shown.out.toStdString();
    QStringList described;
    for (int i = 0; i < kRows; ++i) {
        const QStringList lines = blocks[i].split('\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("row %1: %2").arg(i + 2).arg(labels[i]));
        EXPECT_EQ(lines[1].size(), 190);
        EXPECT_TRUE(
            blocks[i].contains(i % 4 == 3 ? "" : QStringLiteral("192.168.1.%1/24").arg(101 + i)));
        described << lines.mid(2).join('\n');
    }
    // Rows 4, 8, ... have no address: the next free ones from the profile's, past its gateway.
    EXPECT_TRUE(blocks[3].contains("  Address:         192.168.1.10/24\n"));
    EXPECT_TRUE(blocks[7].contains("  Address:         192.168.1.12/24\n"));

    const QString log = m_dir.filePath("session.csv");
    const auto cli = send(profilePath, {"--sheet", sheetPath, "--min-interval", "0", "--log", log});
    ASSERT_TRUE(cli->waitForError("waiting on"));
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i + 1);
        const Ended sim = Program(QUORVANE_DEVICE_SIM,
                                  {"--from", QStringLiteral("127.0.0.%1").arg(i + 2), "--port",
                                   QString::number(m_port), "--interval", "20", "--timeout", "10"})
                              .finish();
        ASSERT_EQ(sim.exitCode, 0) << sim.err.toStdString();
        EXPECT_EQ(sim.out.section('\n', 1), described[i]);
    }
    const Ended ended = cli->finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    const QStringList results = ended.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(results.size(), kRows);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(results[i].startsWith(QStringLiteral("127.0.0.%1 static ").arg(i + 2)));
        EXPECT_TRUE(results[i].endsWith(QStringLiteral(" label \"%1\"").arg(labels[i])))
            << results[i].toStdString();
    }
    EXPECT_TRUE(ended.err.contains("configured 20 devices\n")) << ended.err.toStdString();
    EXPECT_TRUE(portIsFree(m_port));

    // The log names each row's label and its sheet; loopback has no hardware address.
    EXPECT_TRUE(fileContents(log).startsWith("\xEF\xBB\xBFtime,"));
    const QList<QStringList> rows = csvRows(log);
    ASSERT_EQ(rows.size(), kRows + 1);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(rows[i + 1].value(1), QStringLiteral("127.0.0.%1").arg(i + 2));
        EXPECT_EQ(rows[i + 1].mid(9),
                  (QStringList{labels[i], "", QString::number(i + 2), "", "sheet.csv"}));
    }
}

// A log of an earlier version, as it wrote it or as Excel saved it again (a byte order mark, CR
// LF), is rewritten under today's header, its rows given the new columns empty, and the new row
// has today's columns; so has a new log. A log in Big5 is refused untouched.
TEST_F(CliTest, ContinuesALogOfAnEarlierVersionUnderTodaysHeader)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QByteArray nine = "time,device address,interface,address mode,address,prefix,gateway,"
                            "phone count,this PC's address";
    const QByteArray eight = "time,device address,interface,address mode,address,prefix,gateway,"
                             "phone count";
    const QByteArray eleven = nine + ",label,hardware address";
    const QByteArray thirteen = eleven + ",sheet row,resent";
    const QByteArray today = "\xEF\xBB\xBF" + thirteen + ",sheet\r\n";
    const QByteArray row9 = "2026-12-01T10:00:00+08:00,127.0.0.9,lo,dhcp,,,,1,127.0.0.1/8";
    const struct {
        const char* name;
        QByteArray before;
        QByteArray rewritten; // what the file begins with after the run
    } cases[] = {
        {"fourth release",
         "\xEF\xBB\xBF" + thirteen + "\r\n" + row9 + ",\"A, east\",02:00:00:00:00:01,7,resent\r\n",
         today + row9 + ",\"A, east\",02:00:00:00:00:01,7,resent,\r\n"},
        {"third release", "\xEF\xBB\xBF" + eleven + "\r\n" + row9 + ",A,\r\n",
         today + row9 + ",A,,,,\r\n"},
        {"second release", nine + "\n" + row9 + "\n", today + row9 + ",,,,,\r\n"},
        {"saved again by Excel", "\xEF\xBB\xBF" + nine + "\r\n" + row9 + "\r\n",
         today + row9 + ",,,,,\r\n"},
        {"first release", eight + "\r\n", today},
        {"new", QByteArray(), today},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_port = 0;
        const QString log = m_dir.filePath(QStringLiteral("%1.csv").arg(c.name));
        if (!c.before.isEmpty())
            putFile(log, c.before);
        const auto cli = send(profile(kDhcpProfile), {"--log", log});
        ASSERT_TRUE(cli->waitForError("waiting on"));
        LoopbackDevice device("127.0.0.2");
        EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
        EXPECT_EQ(cli->finish().exitCode, 0);
        const QByteArray after = fileContents(log);
        ASSERT_TRUE(after.startsWith(c.rewritten)) << after.toStdString();
        const QByteArray added = after.mid(c.rewritten.size());
        const int columns = 14;
        const QByteArray lastRow = added.mid(added.lastIndexOf('\n', added.size() - 2) + 1);
        EXPECT_TRUE(lastRow.contains(",127.0.0.2,")) << added.toStdString();
        EXPECT_EQ(lastRow.count(','), columns - 1) << lastRow.toStdString();
        EXPECT_TRUE(lastRow.endsWith("\r\n"));
    }

    const QString big5 = m_dir.filePath(QStringLiteral("big5.csv"));
    const QByteArray big5Log = today + row9 + ",\xAB\x6E\xB4\xE4\xA9\xB1,\r\n"; // 南港店
    putFile(big5, big5Log);
    const Ended refused = send(profile(kDhcpProfile), {"--log", big5})->finish();
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("it is not UTF-8 text")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("save it as \"CSV UTF-8\"")) << refused.err.toStdString();
    EXPECT_EQ(fileContents(big5), big5Log);
}

// Every row of a log counts, however large it is: an address it gave at its start, a few MiB
// before its end, is not given to a sheet's row of another label; Big5 at its start is found.
// Nothing is added to either.
TEST_F(CliTest, TheWholeOfALargeLogCounts)
{
    const QByteArray header = "\xEF\xBB\xBFtime,device address,interface,address mode,address,"
                              "prefix,gateway,phone count,this PC's address,label,hardware "
                              "address,sheet row,resent,sheet\r\n";
    QByteArray later;
    while (later.size() < 3 * 1024 * 1024)
        later += "2026-12-01T10:00:00+08:00,127.0.0.9,lo,dhcp,,,,1,127.0.0.1/8,,,,,\r\n";
    const QByteArray given = "2026-12-01T09:00:00+08:00,127.0.0.8,lo,static,192.168.1.10,24,"
                             "192.168.1.11,2,127.0.0.1/8,Z,,2,,three.csv\r\n";
    const QString sheet = m_dir.filePath(QStringLiteral("three.csv"));
    putFile(sheet, "label\nA\n");
    const struct {
        const char* name;
        QByteArray log;
        const char* said;
    } cases[] = {
        {"an address given at the start", header + given + later,
         "192.168.1.10 was given before, to the device labelled \"Z\" of the sheet three.csv, "
         "as the log "},
        {"Big5 at the start", header + "\xAB\x6E\xB4\xE4\xA9\xB1\r\n" + later,
         "it is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString log = m_dir.filePath(QStringLiteral("large.csv"));
        putFile(log, c.log);
        m_port = 0;
        const Ended ended =
            send(profile(kStaticProfile), {"--sheet", sheet, "--log", log})->finish();
        EXPECT_EQ(ended.exitCode, 2) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(c.said)) << ended.err.toStdString();
        EXPECT_TRUE(ended.out.isEmpty());
        EXPECT_TRUE(fileContents(log) == c.log);
    }
}

// A sheet is checked whole before the port is bound: a refusal names row, column and rule and
// exits with 2. --from-row counts rows as the spreadsheet does (the header is row 1); past the last
// device it is refused as well.
TEST_F(CliTest, RefusesABadSheetBeforeBindingThePort)
{
    const QString profilePath = profile(kStaticProfile);
    const QString sheetPath = m_dir.filePath(QStringLiteral("sheet.csv"));
    {
        QFile file(sheetPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("label;phone1\r\n\"A\r\n1\";0912345678\r\nB;912345678\r\n");
    }
    const Ended bad = send(profilePath, {"--sheet", sheetPath})->finish();
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains(QStringLiteral(
        "Row 3, column phone1: \"912345678\" has 9 digits: the spreadsheet dropped the leading "
        "0.")))
        << bad.err.toStdString();
    EXPECT_FALSE(bad.err.contains("waiting on")) << bad.err.toStdString();
    EXPECT_TRUE(portIsFree(m_port));

    {
        QFile file(sheetPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("label;phone1\r\nA;0912345678\r\n;\r\nB;0912345679\r\n");
    }
    for (const char* from : {"3", "4"}) {
        const Ended last = run({"show", profilePath, "--sheet", sheetPath, "--from-row", from});
        EXPECT_EQ(last.exitCode, 0) << last.err.toStdString();
        EXPECT_TRUE(last.err.isEmpty()) << last.err.toStdString();
        EXPECT_TRUE(last.out.startsWith("row 4: B\n")) << last.out.toStdString();
        EXPECT_EQ(last.out.count(QStringLiteral("row ")), 1);
    }
    EXPECT_TRUE(run({"show", profilePath, "--sheet", sheetPath}).out.startsWith("row 2: A\n"));
    const Ended header = run({"show", profilePath, "--sheet", sheetPath, "--from-row", "1"});
    EXPECT_EQ(header.exitCode, 2);
    EXPECT_TRUE(header.err.contains("--from-row takes a row number from 2 to 1048576"))
        << header.err.toStdString();

    const Ended done = send(profilePath, {"--sheet", sheetPath, "--from-row", "5"})->finish();
    EXPECT_EQ(done.exitCode, 2);
    EXPECT_TRUE(done.err.contains("has no device on row 5 or after it (its last device is on "
                                  "row 4)"))
        << done.err.toStdString();
    EXPECT_TRUE(portIsFree(m_port));
}

// The columns the manual page's WORK SHEET section lists, in its order: "phone1 to phone5"
// stands for five.
QStringList manualSheetColumns()
{
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/packaging/man/quorvane-cli.1"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString manual = QString::fromUtf8(file.readAll());
    const qsizetype from = manual.indexOf(QStringLiteral("names the columns"));
    const qsizetype to =
        manual.indexOf(QStringLiteral("with the values of the settings file"), from);
    QStringList columns;
    static const QRegularExpression bold(QStringLiteral("^\\.BR? (\\w+)(?: \" to \" (\\w+))?"),
                                         QRegularExpression::MultilineOption);
    for (auto it = bold.globalMatch(manual.mid(from, to - from)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2).isEmpty()) {
            if (m.captured(1) != QLatin1String("static") && m.captured(1) != QLatin1String("dhcp"))
                columns << m.captured(1);
            continue;
        }
        const QString stem = m.captured(1).chopped(1);
        for (int i = m.captured(1).right(1).toInt(); i <= m.captured(2).right(1).toInt(); ++i)
            columns << stem + QString::number(i);
    }
    return columns;
}

// sheet-template writes Excel's CSV UTF-8: every column the manual lists, in its order, and an
// example row that show --sheet reads without an error. An existing file is never replaced.
TEST_F(CliTest, SheetTemplateIsReadBackAndNamesEveryColumn)
{
    const QString path = m_dir.filePath(QStringLiteral("新設定表.csv"));
    const Ended made = run({"sheet-template", path});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = csvRows(path);
    ASSERT_EQ(rows.size(), 2);
    const QStringList manual = manualSheetColumns();
    ASSERT_EQ(manual.size(), 12) << manual.join(',').toStdString();
    EXPECT_EQ(rows[0], manual);
    EXPECT_EQ(rows[1].size(), manual.size());

    const Ended shown = run({"show", profile(kDhcpProfile), "--sheet", path});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.err.isEmpty()) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.startsWith("row 2: Shop 1\n")) << shown.out.toStdString();

    // To standard output the same bytes; an existing file is left as it is.
    const Ended printed = Program(QUORVANE_CLI, {"sheet-template"}).finish();
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.out, QString::fromUtf8(bytes).replace("\r\n", "\n"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("Shop 2,,,,,,,,,,,\r\n");
    file.close();
    const Ended again = run({"sheet-template", path});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.err.contains("exists already; nothing was written"))
        << again.err.toStdString();
    EXPECT_EQ(csvRows(path).size(), 3);
}

} // namespace

// This PC's own address is never given, --start or not.
TEST_F(CliTest, RefusesToStartAtThisPcsAddress)
{
    QNetworkAddressEntry own;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                !entry.ip().isLoopback() && entry.prefixLength() >= 8 && entry.prefixLength() <= 30)
                own = entry;
        }
    }
    if (own.ip().isNull())
        GTEST_SKIP() << "this machine has no IPv4 address outside loopback";
    const quint32 ip = own.ip().toIPv4Address();
    const quint32 network = ip & own.netmask().toIPv4Address();
    // A gateway in the same subnet that is neither the address nor the network's own.
    const quint32 gateway = network + 1 == ip ? network + 2 : network + 1;
    const QString profileText =
        QStringLiteral(R"({ "quorvane": 1, "timeZone": "+08:00", "screenOffSeconds": 0,
  "phones": ["0912345678"],
  "network": { "mode": "static", "address": "%1", "prefix": %2, "gateway": "%3" } })")
            .arg(own.ip().toString())
            .arg(own.prefixLength())
            .arg(QHostAddress(gateway).toString());
    const Ended ended =
        send(profile(profileText.toUtf8().constData()), {"--start", own.ip().toString()})->finish();
    EXPECT_EQ(ended.exitCode, 2) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(
        QStringLiteral("quorvane-cli: %1 is this PC's own address").arg(own.ip().toString())))
        << ended.err.toStdString();
    EXPECT_TRUE(portIsFree(m_port));
}

// The README's batch workflow: each run starts where the last one ended. A device still
// announcing while it restarts is known from the log, and held off, by the next runs.
TEST_F(CliTest, ADeviceAnsweredByAnEarlierRunIsHeldOffByTheNext)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QString log = m_dir.filePath("batch.csv");
    const QString path = profile(kStaticProfile);
    LoopbackDevice device("127.0.0.2");
    {
        const auto first = send(path, {"--log", log});
        EXPECT_EQ(device.announceUntilAnswered(m_port), staticPacket(10));
        EXPECT_EQ(first->finish().exitCode, 0);
    }
    for (const char* start : {"192.168.1.12", "192.168.1.13"}) {
        SCOPED_TRACE(start);
        const auto next = send(path, {"--start", start, "--log", log, "--timeout", "1"});
        ASSERT_TRUE(next->waitForError("waiting on"));
        while (next->running()) {
            device.announce(m_port);
            QTest::qWait(20);
        }
        const Ended ended = next->finish();
        EXPECT_EQ(ended.exitCode, 1) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains("held off ")) << ended.err.toStdString();
        EXPECT_FALSE(device.wasAnswered());
    }
    EXPECT_EQ(csvRows(log).size(), 2);

    // Without the log a run cannot know, and says so.
    const auto unlogged = send(path, {"--timeout", "0.2"});
    ASSERT_TRUE(
        unlogged->waitForError("devices answered by earlier runs are not known to this run"));
}

#ifdef Q_OS_LINUX
// Standard output on a full disk is not an interruption: its own message and status 5.
TEST_F(CliTest, StandardOutputThatCannotBeWrittenExitsWithFive)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    const QString log = m_dir.filePath("full.csv");
    Program cli("bash", {"-c", "exec \"$0\" \"$@\" >/dev/full", QUORVANE_CLI, "send",
                         profile(kDhcpProfile), "--port", "0", "--count", "2", "--log", log});
    m_port = cli.waitingPort();
    LoopbackDevice device("127.0.0.2");
    EXPECT_FALSE(device.announceUntilAnswered(m_port).isEmpty());
    const Ended ended = cli.finish();
    EXPECT_EQ(ended.exitCode, 5) << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains("quorvane-cli: cannot write to standard output: No space left "
                                   "on device; the run stopped. The device at 127.0.0.2 was "
                                   "configured and is in the log."))
        << ended.err.toStdString();
    EXPECT_FALSE(ended.err.contains("interrupted")) << ended.err.toStdString();
    const QList<QStringList> rows = csvRows(log);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][1], "127.0.0.2");
}
#endif

#ifdef Q_OS_UNIX
// The program ended at any moment (kill -9, as a crash or a power loss would): every device that
// received its packet has its row in the log.
TEST_F(CliTest, EveryDeviceThatGotAPacketIsInTheLogAfterAKill)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    int answered = 0;
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<std::unique_ptr<LoopbackDevice>> devices;
        for (int i = 2; i < 42; ++i)
            devices.push_back(std::make_unique<LoopbackDevice>(
                QStringLiteral("127.0.%1.%2").arg(3 + trial).arg(i).toLatin1().constData()));
        const QString log = m_dir.filePath(QStringLiteral("killed-%1.csv").arg(trial));
        const auto cli = send(profile(kDhcpProfile), {"--count", "0", "--timeout", "0",
                                                      "--min-interval", "0", "--log", log});
        ASSERT_TRUE(cli->waitForError("waiting on"));
        // Announce for a random while, then kill the program in the middle of it.
        QElapsedTimer announcing;
        announcing.start();
        const int killAfterMs = 5 + std::rand() % 150;
        while (!announcing.hasExpired(killAfterMs)) {
            for (const auto& device : devices)
                device->announce(m_port);
            QCoreApplication::processEvents();
        }
        cli->kill();
        QSet<QString> logged;
        for (const QStringList& row : csvRows(log))
            logged.insert(row.value(1));
        for (const auto& device : devices) {
            if (!device->wasAnswered())
                continue;
            ++answered;
            EXPECT_TRUE(logged.contains(device->address().toString()))
                << device->address().toString().toStdString();
        }
    }
    EXPECT_GT(answered, 0);
}
#endif
