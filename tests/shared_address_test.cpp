// Devices that all announce from the address every factory-fresh unit has, each with its own
// hardware address, configured one after another by quorvane-cli as in the field: a bridge in
// network namespaces of the test's own (see SharedAddressNetwork), the devices played by
// quorvane-device-sim announcing by broadcast, so they send no ARP of their own.

#include "tests/qt_printers.h"
#include "tests/shared_address_network.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

#ifdef Q_OS_LINUX

// Without CAP_NET_ADMIN a device may wait up to a minute for the kernel to check the entry.
constexpr int kWaitMs = 90000;

const char kProfile[] = R"({
  "quorvane": 1,
  "timeZone": "+08:00",
  "screenOffSeconds": 60,
  "phones": ["0912345678"],
  "network": { "mode": "static", "address": "192.168.1.30", "prefix": 24, "gateway": "192.168.1.1" }
}
)";

QString rowAddress(int device)
{
    return QStringLiteral("192.168.1.%1").arg(30 + device);
}

// A CSV file's rows, split at commas (the test's own values hold none).
QList<QStringList> csvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
        rows << line.split(',');
    return rows;
}

// How a device's run went: what it printed and when it took its packet.
struct DeviceRun {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 tookAtMs = -1; // since the test's clock started
};

class SharedAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_clock.start();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A sheet of rows devices, each a label and the address it gets.
    QString writeSheet(int rows)
    {
        QByteArray sheet = "label,address\r\n";
        for (int i = 1; i <= rows; ++i)
            sheet += "Unit " + QByteArray::number(i) + "," + rowAddress(i).toLatin1() + "\r\n";
        return writeFile("sheet.csv", sheet);
    }

    // Starts quorvane-cli in this PC's namespace and waits for the port it names. Without
    // netAdmin it runs without CAP_NET_ADMIN, as an ordinary user's program does. port "0": one
    // the system picks.
    bool startCli(SharedAddressNetwork& network, int rows, const QStringList& more,
                  bool netAdmin = true, const QString& port = "0")
    {
        QStringList command{QStringLiteral(QUORVANE_CLI),
                            "send",
                            writeFile("p.json", kProfile),
                            "--sheet",
                            writeSheet(rows),
                            "--count",
                            QString::number(rows),
                            "--port",
                            port,
                            "--timeout",
                            "120",
                            "--log",
                            m_dir.filePath("log.csv")};
        command += more;
        if (!netAdmin)
            command = QStringList{"setpriv", "--inh-caps=-net_admin", "--bounding-set=-net_admin"} +
                      command;
        m_cli.start("ip", network.inNamespace(network.hostNamespace(), command));
        const QRegularExpression waiting("waiting on UDP port (\\d+)");
        QElapsedTimer wait;
        wait.start();
        while (!wait.hasExpired(kWaitMs) && m_cli.state() != QProcess::NotRunning) {
            m_cli.waitForReadyRead(100);
            m_cliErr += QString::fromUtf8(m_cli.readAllStandardError());
            const QRegularExpressionMatch match = waiting.match(m_cliErr);
            if (match.hasMatch()) {
                m_port = match.captured(1);
                return true;
            }
        }
        return false;
    }

    // Plays device k at the shared address until it has taken a packet (and announced on a
    // moment more, as a device that applies its packet does), then lets it restart with the
    // address it was given.
    DeviceRun playDevice(SharedAddressNetwork& network, int device, const QStringList& more = {})
    {
        DeviceRun run;
        const QString plugged = network.plug(device);
        EXPECT_EQ(plugged, QString());
        QProcess sim;
        sim.start("ip", network.inNamespace(
                            network.deviceNamespace(device),
                            QStringList{QStringLiteral(QUORVANE_DEVICE_SIM), "--from",
                                        SharedAddressNetwork::kSharedAddress, "--host",
                                        "255.255.255.255", "--port", m_port, "--interval", "200",
                                        "--timeout", "80", "--json", "--announce-after", "1500"} +
                                more));
        QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&] {
            if (run.tookAtMs < 0)
                run.tookAtMs = m_clock.elapsed();
            run.out += QString::fromUtf8(sim.readAllStandardOutput());
        });
        QElapsedTimer wait;
        wait.start();
        while (sim.state() != QProcess::NotRunning && !wait.hasExpired(kWaitMs)) {
            QTest::qWait(20);
            m_cliErr += QString::fromUtf8(m_cli.readAllStandardError());
        }
        run.out += QString::fromUtf8(sim.readAllStandardOutput());
        run.err = QString::fromUtf8(sim.readAllStandardError());
        run.exitCode = sim.exitCode();
        const QJsonObject packet = QJsonDocument::fromJson(run.out.toUtf8()).object();
        EXPECT_EQ(network.restart(device, packet.value("address").toString(rowAddress(device))),
                  QString());
        return run;
    }

    struct CliRun {
        int exitCode = -1;
        QStringList lines; // standard output, a line per device
        QString err;
    };
    CliRun finishCli()
    {
        m_cli.waitForFinished(kWaitMs);
        CliRun run;
        run.exitCode = m_cli.exitCode();
        run.lines =
            QString::fromUtf8(m_cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        run.err = m_cliErr + QString::fromUtf8(m_cli.readAllStandardError());
        return run;
    }

    void TearDown() override
    {
        if (m_cli.state() != QProcess::NotRunning) {
            m_cli.kill();
            m_cli.waitForFinished();
        }
    }

    QTemporaryDir m_dir;
    QElapsedTimer m_clock;
    QProcess m_cli;
    QString m_cliErr;
    QString m_port;
};

// Five devices one after another, all at 192.168.1.200, with the default hold-off and pacing:
// each gets exactly one packet, its own row's, in order, and the log names each one's hardware
// address. The second comes while the first is still held off, and is answered at once. The
// same with a stale entry for the address planted by hand before the first device; without the
// right to change the neighbour table (CAP_NET_ADMIN) the stale entry is checked by the kernel
// itself, and the packet reaches the device or the record says the address was not confirmed;
// devices that send a gratuitous ARP as they start put their own entry in place, which the
// kernel's check confirms without that right too. Without that right and without such an ARP, the
// next device waits until the kernel has checked the entry that names the first (it does so only
// once the entry has turned stale, 15 to 45 s after its confirmation): the packet that would go to
// the first device is not sent, and no row is spent on it.
TEST_F(SharedAddressTest, EachDeviceGetsItsOwnRow)
{
    const struct {
        const char* name;
        int devices;
        bool staleEntry;
        bool netAdmin;
        bool gratuitousArp;
    } cases[] = {
        {"five devices", 5, false, true, false},
        {"a stale entry planted by hand", 5, true, true, false},
        {"a stale entry, without CAP_NET_ADMIN", 1, true, false, false},
        {"gratuitous ARP, without CAP_NET_ADMIN", 2, true, false, true},
        {"two devices, without CAP_NET_ADMIN", 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedAddressNetwork network(c.devices);
        const QString why = network.make();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        QFile::remove(m_dir.filePath("log.csv"));
        m_cliErr.clear();
        if (c.staleEntry) {
            ASSERT_EQ(SharedAddressNetwork::ip({"-n", network.hostNamespace(), "neigh", "replace",
                                                SharedAddressNetwork::kSharedAddress, "lladdr",
                                                "00:de:ad:be:ef:01", "nud", "stale", "dev",
                                                network.bridge()}),
                      QString());
        }
        ASSERT_TRUE(startCli(network, c.devices, {}, c.netAdmin)) << m_cliErr.toStdString();

        std::vector<DeviceRun> runs;
        for (int device = 1; device <= c.devices; ++device) {
            SCOPED_TRACE(device);
            runs.push_back(
                playDevice(network, device,
                           c.gratuitousArp ? QStringList{"--gratuitous-arp"} : QStringList()));
            const DeviceRun& run = runs.back();
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << m_cliErr.toStdString();
            const QJsonObject packet = QJsonDocument::fromJson(run.out.toUtf8()).object();
            EXPECT_EQ(packet.value("address").toString(), rowAddress(device));
        }
        const CliRun cli = finishCli();
        EXPECT_EQ(cli.exitCode, 0) << cli.err.toStdString();
        // Held off by its hardware address, the first device's last announcements did not keep
        // the second waiting for the rest of its 10 s.
        if (c.devices > 1 && (c.netAdmin || c.gratuitousArp)) {
            EXPECT_LT(runs[1].tookAtMs - runs[0].tookAtMs, 10000);
        }

        const QList<QStringList> rows = csvRows(m_dir.filePath("log.csv"));
        ASSERT_EQ(rows.size(), c.devices + 1) << cli.err.toStdString();
        ASSERT_EQ(cli.lines.size(), c.devices);
        for (int device = 1; device <= c.devices; ++device) {
            SCOPED_TRACE(device);
            const QStringList& row = rows[device];
            ASSERT_EQ(row.size(), 14);
            EXPECT_EQ(row[1], SharedAddressNetwork::kSharedAddress);
            EXPECT_EQ(row[4], rowAddress(device));
            EXPECT_EQ(row[9], QStringLiteral("Unit %1").arg(device));
            EXPECT_EQ(row[12], QString()); // not resent
            const QString& line = cli.lines[device - 1];
            if (c.netAdmin || c.gratuitousArp || !c.staleEntry) {
                EXPECT_EQ(row[10], SharedAddressNetwork::mac(device));
                EXPECT_TRUE(line.contains(" hardware " + SharedAddressNetwork::mac(device)))
                    << line.toStdString();
            } else { // the kernel's own check: the device's address or none, never another's
                EXPECT_TRUE(row[10] == SharedAddressNetwork::mac(device) ||
                            row[10] == "not confirmed")
                    << row[10].toStdString();
                EXPECT_TRUE(line.contains(" hardware " + SharedAddressNetwork::mac(device)) ||
                            line.contains(" hardware address not confirmed"))
                    << line.toStdString();
            }
        }
        EXPECT_TRUE(cli.err.contains("confirming which device is at 192.168.1.200"))
            << cli.err.toStdString();
    }
}

// A device that did not take its packet announces on after its hold-off: it is the device
// configured last (the same hardware address), so it gets its own row's packet again, not the
// next row's, and the log adds one row for it marked as resent. The next device gets the next row.
TEST_F(SharedAddressTest, ADeviceThatMissedItsPacketGetsItAgain)
{
    SharedAddressNetwork network(2);
    const QString why = network.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(startCli(network, 2, {"--hold-off", "3"})) << m_cliErr.toStdString();
    const DeviceRun first = playDevice(network, 1, {"--ignore-first"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString() << m_cliErr.toStdString();
    EXPECT_TRUE(first.err.contains("ignored the first packet")) << first.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(first.out.toUtf8()).object().value("address").toString(),
              rowAddress(1));
    const DeviceRun second = playDevice(network, 2);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString() << m_cliErr.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(second.out.toUtf8()).object().value("address").toString(),
              rowAddress(2));
    const CliRun cli = finishCli();
    EXPECT_EQ(cli.exitCode, 0) << cli.err.toStdString();

    const QList<QStringList> rows = csvRows(m_dir.filePath("log.csv"));
    ASSERT_EQ(rows.size(), 4) << cli.err.toStdString();
    const struct {
        QString address, label, mac, resent;
    } expected[] = {
        {rowAddress(1), "Unit 1", SharedAddressNetwork::mac(1), ""},
        {rowAddress(1), "Unit 1", SharedAddressNetwork::mac(1), "resent"},
        {rowAddress(2), "Unit 2", SharedAddressNetwork::mac(2), ""},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[i + 1].size(), 14);
        const QStringList& row = rows[i + 1];
        EXPECT_EQ((QStringList{row[9], row[10], row[12]}),
                  (QStringList{expected[i].label, expected[i].mac, expected[i].resent}));
        EXPECT_EQ(rows[i + 1][4], expected[i].address);
    }
    ASSERT_EQ(cli.lines.size(), 3);
    EXPECT_TRUE(cli.lines[1].endsWith(" resent")) << cli.lines[1].toStdString();
    EXPECT_TRUE(cli.err.contains("sent again to 192.168.1.200")) << cli.err.toStdString();
}

// A device answered by an earlier run is held off by the next one through the log's hardware
// address column: its last announcements are not answered again, while the next device at the
// same address is answered at once, not when the earlier row's 10 s are over.
TEST_F(SharedAddressTest, TheLogHoldsOffADeviceByItsHardwareAddress)
{
    SharedAddressNetwork network(2);
    const QString why = network.make();
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(startCli(network, 1, {})) << m_cliErr.toStdString();
    ASSERT_EQ(network.plug(1), QString());
    QProcess first; // announces on for 4 s after its packet, into the next run
    first.start("ip",
                network.inNamespace(network.deviceNamespace(1),
                                    {QStringLiteral(QUORVANE_DEVICE_SIM), "--from",
                                     SharedAddressNetwork::kSharedAddress, "--host",
                                     "255.255.255.255", "--port", m_port, "--interval", "200",
                                     "--timeout", "40", "--json", "--announce-after", "4000"}));
    ASSERT_TRUE(first.waitForReadyRead(kWaitMs)) << m_cliErr.toStdString();
    const qint64 firstTookAt = m_clock.elapsed();
    const CliRun earlier = finishCli();
    ASSERT_EQ(earlier.exitCode, 0) << earlier.err.toStdString();

    // The same sheet again, its row sent again (the log holds it as done): the next unit.
    m_cliErr.clear();
    ASSERT_TRUE(startCli(network, 1, {"--redo-rows"}, true, m_port))
        << m_cliErr.toStdString(); // the same port
    ASSERT_TRUE(first.waitForFinished(kWaitMs));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString(); // one packet
    ASSERT_EQ(network.restart(1, rowAddress(1)), QString());
    const DeviceRun second = playDevice(network, 2);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString() << m_cliErr.toStdString();
    EXPECT_LT(second.tookAtMs - firstTookAt, 10000);
    const CliRun next = finishCli();
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains("held off ")) << next.err.toStdString();

    const QList<QStringList> rows = csvRows(m_dir.filePath("log.csv"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].value(10), SharedAddressNetwork::mac(1));
    EXPECT_EQ(rows[2].value(10), SharedAddressNetwork::mac(2));
}

#endif

} // namespace
