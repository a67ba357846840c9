#include "provisioning/provisioning_run.h"

#include "config/ipv4.h"
#include "delivery/delivery_worker.h"
#include "provisioning/config_text.h"

#include <QNetworkInterface>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

QString interfaceName(int index)
{
    if (index <= 0)
        return {};
    return interfaceDisplayName(QNetworkInterface::interfaceFromIndex(index));
}

std::optional<Ipv4Octets> octetsOf(const QHostAddress& address)
{
    bool ok = false;
    const quint32 ip = address.toIPv4Address(&ok);
    if (!ok)
        return std::nullopt;
    return toOctets(ip);
}

// This PC's own addresses, running adapters or not.
std::vector<Ipv4Octets> ownAddresses(const QList<LocalAddress>& local)
{
    std::vector<Ipv4Octets> own;
    for (const LocalAddress& entry : local) {
        if (const std::optional<Ipv4Octets> octets = octetsOf(entry.address))
            own.push_back(*octets);
    }
    return own;
}

// This PC's own addresses and those given before: a row of devices passes over both.
std::vector<Ipv4Octets> takenAddresses(const QList<LocalAddress>& local,
                                       const std::vector<Ipv4Octets>& given)
{
    std::vector<Ipv4Octets> taken = ownAddresses(local);
    taken.insert(taken.end(), given.begin(), given.end());
    return taken;
}

QByteArray bytesOf(const ConfigPacket& packet)
{
    return QByteArray(reinterpret_cast<const char*>(packet.data()),
                      static_cast<int>(packet.size()));
}

} // namespace

QString refusedAddressText(const RefusedAddress& refused)
{
    const QString address = dottedQuadText(refused.address);
    switch (refused.problem) {
    case AddressToGiveProblem::ThisPc:
        return refused.interfaceName.isEmpty()
                   ? QStringLiteral("%1 is this PC's own address").arg(address)
                   : QStringLiteral("%1 is this PC's own address (%2)")
                         .arg(address, refused.interfaceName);
    case AddressToGiveProblem::FactoryAddress:
        return QStringLiteral("%1 is the address factory-fresh devices announce from").arg(address);
    case AddressToGiveProblem::StaticRules:
        return QStringLiteral("%1 is not a host address of its subnet, or is the gateway's")
            .arg(address);
    case AddressToGiveProblem::GivenBefore: {
        const GivenDevice& to = refused.givenTo;
        const QString device =
            to.label.isEmpty()
                ? QStringLiteral("a device without a label")
                : QStringLiteral("the device labelled \"%1\"").arg(to.label) +
                      (to.sheet.isEmpty() ? QString()
                                          : QStringLiteral(" of the sheet %1").arg(to.sheet));
        return QStringLiteral("%1 was given before, to %2").arg(address, device);
    }
    case AddressToGiveProblem::None:
        break;
    }
    return address;
}

RunOptions scaledRunOptions(quint16 port, std::chrono::milliseconds second)
{
    RunOptions options;
    options.port = port;
    options.holdOff = kDefaultHoldOff.count() * second;
    options.hintAfter = kDefaultHintAfter.count() * second;
    options.minInterval = kDefaultMinInterval.count() * second;
    options.refreshEvery = 2 * second;
    return options;
}

QStringList thisPcAddressTexts()
{
    QStringList texts;
    for (const LocalAddress& local : addressesToShow(localIpv4Addresses()))
        texts << QStringLiteral("%1 (%2)").arg(local.address.toString(), local.interfaceName);
    return texts;
}

ProvisioningRun::ProvisioningRun(const Profile& settings, const RunOptions& options,
                                 QObject* parent)
    : QObject(parent),
      m_next(toConfigRecord(options.nextRow && options.nextRow() ? options.nextRow()->profile
                                                                 : settings)),
      m_options(options),
      m_worker(new DeliveryWorker(encodeConfigPacket(m_next), options.port, this))
{
    m_worker->setKeepWaiting(options.severalDevices);
    m_worker->setHoldOff(options.holdOff);
    m_worker->setHardwareWait(options.hardwareWait);
    m_worker->setMinInterval(options.minInterval);
    m_worker->setAnsweredDevices(options.answered);
    m_worker->setAnswerer([this](const QHostAddress& device, const DeliveryArrival& arrival) {
        return prepareAnswer(device, arrival);
    });
    connect(m_worker, &DeliveryWorker::answered, this, &ProvisioningRun::onAnswered);
    connect(m_worker, &DeliveryWorker::notSent, this, &ProvisioningRun::onNotSent);
    connect(m_worker, &DeliveryWorker::failed, this, &ProvisioningRun::failed);
    connect(m_worker, &DeliveryWorker::confirmingHardware, this,
            &ProvisioningRun::confirmingHardware);
    m_hint.setSingleShot(true);
    connect(&m_hint, &QTimer::timeout, this, &ProvisioningRun::onHintTime);
    connect(&m_refresh, &QTimer::timeout, this, &ProvisioningRun::readLocalNetwork);
}

ProvisioningRun::~ProvisioningRun() = default;

void ProvisioningRun::start()
{
    ++m_generation;
    readLocalNetwork();
    m_hintDue = false;
    const WorkSheetRow* first = m_options.nextRow ? m_options.nextRow() : nullptr;
    if (m_next.addressMode == AddressMode::Static) {
        std::optional<RefusedAddress> refused = checkAddress(m_next.address);
        if (!refused && first)
            refused = checkGiven(*first);
        if (refused) {
            m_worker->stop();
            QMetaObject::invokeMethod(
                this,
                [this, generation = m_generation, refused = *refused] {
                    if (generation == m_generation)
                        emit addressRefused(refused);
                },
                Qt::QueuedConnection);
            return;
        }
    }
    m_worker->start();
    if (!m_worker->isWaiting())
        return;
    // The firewall commands name the port bound, which --port 0 leaves to the system.
    m_firewallCommands = firewallCommandsFor(localPort(), localSubnets(m_local));
    m_hint.start(m_options.hintAfter);
    if (m_options.refreshEvery.count() > 0)
        m_refresh.start(m_options.refreshEvery);
}

// This PC's addresses change while the user waits: a cable is plugged in, a lease arrives. They
// are read here only, and handed on to the worker.
void ProvisioningRun::readLocalNetwork()
{
    m_local = m_options.localAddresses();
    m_worker->setLocalAddresses(m_local);
    const QList<LocalAddress> shown = addressesToShow(m_local);
    const bool changed = shown != m_thisPc;
    m_thisPc = shown;
    m_firewallCommands =
        firewallCommandsFor(isWaiting() ? localPort() : m_options.port, localSubnets(m_local));
    if (changed && m_refresh.isActive())
        emit thisPcChanged();
}

void ProvisioningRun::stop()
{
    ++m_generation;
    endRun();
}

void ProvisioningRun::finish()
{
    ++m_generation;
    endRun();
    emit finished(RunEnd::CountReached,
                  QStringLiteral("configured %1").arg(devicesText(m_configured)));
}

// Unlike stop(), leaves m_generation alone: onAnswered() calls this before its last signals, and a
// changed number would make it withhold finished().
void ProvisioningRun::endRun()
{
    m_hint.stop();
    m_refresh.stop();
    m_worker->stop();
}

bool ProvisioningRun::isWaiting() const
{
    return m_worker->isWaiting();
}

quint16 ProvisioningRun::localPort() const
{
    return m_worker->localPort();
}

int ProvisioningRun::configured() const
{
    return m_configured;
}

int ProvisioningRun::ignoredCount() const
{
    return m_worker->ignoredCount();
}

bool ProvisioningRun::anythingArrived() const
{
    return m_worker->anythingArrived();
}

int ProvisioningRun::tooCloseCount() const
{
    return m_worker->tooCloseCount();
}

int ProvisioningRun::heldOffCount() const
{
    return m_worker->heldOffCount();
}

QHostAddress ProvisioningRun::confirming() const
{
    return m_worker->confirming();
}

std::optional<HeldOffDevice> ProvisioningRun::heldOffDevice() const
{
    const QHostAddress& device = m_worker->heldOffAnnouncer();
    if (device.isNull())
        return std::nullopt;
    // The worker can still name an announcer for which it reports no hold-off; that counts as no
    // held-off device.
    const std::optional<std::chrono::milliseconds> ago = m_worker->heldSince(device);
    if (!ago)
        return std::nullopt;
    return HeldOffDevice{device, *ago};
}

bool ProvisioningRun::noAnnouncementYet() const
{
    // Turns false again with the first datagram: with hintAfter at 15 s and an arrival at 20 s, it
    // is true only between the two.
    return m_hintDue && !m_worker->anythingArrived();
}

const QList<LocalAddress>& ProvisioningRun::thisPc() const
{
    return m_thisPc;
}

const QStringList& ProvisioningRun::firewallCommands() const
{
    return m_firewallCommands;
}

void ProvisioningRun::onHintTime()
{
    // Set before the test, because noAnnouncementYet() reads it.
    m_hintDue = true;
    if (noAnnouncementYet())
        emit noAnnouncement();
}

// A row's address given to another device before: refused for that row, never moved on.
std::optional<RefusedAddress> ProvisioningRun::checkGiven(const WorkSheetRow& row) const
{
    if (!m_options.givenToOther || row.profile.mode != AddressMode::Static)
        return std::nullopt;
    const std::optional<GivenDevice> other = m_options.givenToOther(row);
    if (!other)
        return std::nullopt;
    return RefusedAddress{row.profile.address, AddressToGiveProblem::GivenBefore, QString(),
                          *other};
}

std::optional<RefusedAddress> ProvisioningRun::checkAddress(const Ipv4Octets& address) const
{
    const AddressToGiveProblem problem =
        checkAddressToGive(address, m_next.prefixLength, m_next.gateway, ownAddresses(m_local));
    if (problem == AddressToGiveProblem::None)
        return std::nullopt;
    RefusedAddress refused{address, problem, QString(), {}};
    for (const LocalAddress& entry : m_local) {
        if (problem == AddressToGiveProblem::ThisPc && octetsOf(entry.address) == address)
            refused.interfaceName = entry.interfaceName;
    }
    return refused;
}

// The moment before a packet goes out: this PC's addresses are read now, the device's address is
// checked against them (in a row of devices, one that fails is passed over), and the device's row
// is recorded. Whatever ends the run here sends nothing.
std::optional<QByteArray> ProvisioningRun::prepareAnswer(const QHostAddress& device,
                                                         const DeliveryArrival& arrival)
{
    m_local = m_options.localAddresses();
    m_worker->setLocalAddresses(m_local);
    if (!isAnswerableSource(device, m_local))
        return std::nullopt;
    ConfiguredDevice row;
    row.at = QDateTime::currentDateTime();
    row.device = device;
    row.interfaceName = interfaceName(arrival.interfaceIndex);
    row.interfaceIndex = arrival.interfaceIndex;
    row.via = localNetworkOf(device, m_local, arrival.interfaceIndex);
    row.hardwareAddress = arrival.hardwareAddress;
    row.hardwareNotConfirmed = arrival.hardwareChecked && arrival.hardwareAddress.isEmpty();
    if (m_last && !row.hardwareAddress.isEmpty() &&
        row.hardwareAddress.compare(m_last->hardwareAddress, Qt::CaseInsensitive) == 0)
        return prepareResend(row);
    const WorkSheetRow* next = m_options.nextRow ? m_options.nextRow() : nullptr;
    if (m_options.nextRow) {
        if (!next)
            return std::nullopt;
        m_next = toConfigRecord(next->profile);
        row.label = QString::fromStdString(next->label);
        row.sheetRow = next->row;
        row.sheet = m_options.sheetFile;
    }
    if (m_next.addressMode == AddressMode::Static) {
        std::optional<RefusedAddress> refused = checkAddress(m_next.address);
        if (!refused && next)
            refused = checkGiven(*next);
        if (refused && (!m_options.severalDevices || m_options.nextRow)) {
            stop();
            emit addressRefused(*refused);
            return std::nullopt;
        }
        const std::vector<Ipv4Octets>& given = m_options.given;
        const bool givenBefore = !m_options.nextRow && std::find(given.begin(), given.end(),
                                                                 m_next.address) != given.end();
        if (refused || givenBefore) {
            const std::optional<Ipv4Octets> next =
                addressToGive(m_next.address, m_next.prefixLength, m_next.gateway,
                              takenAddresses(m_local, given));
            if (!next) {
                ++m_generation;
                endRun();
                emit finished(RunEnd::SubnetUsedUp,
                              QStringLiteral("configured %1; the subnet has no address left "
                                             "after %2/%3")
                                  .arg(devicesText(m_configured), dottedQuadText(m_next.address))
                                  .arg(m_next.prefixLength));
                return std::nullopt;
            }
            m_next.address = *next;
        }
    }
    row.record = m_next;
    return recordAndEncode(row);
}

// The device configured last announces again after its hold-off, at the same hardware address: its
// packet did not arrive, or it did not take it. It is not a new device: it gets its own row's
// packet again, with the same address, and takes no row of its own.
std::optional<QByteArray> ProvisioningRun::prepareResend(const ConfiguredDevice& announcer)
{
    ConfiguredDevice row = announcer;
    row.record = m_last->record;
    row.label = m_last->label;
    row.sheetRow = m_last->sheetRow;
    row.sheet = m_last->sheet;
    row.resent = true;
    if (row.record.addressMode == AddressMode::Static && checkAddress(row.record.address))
        return std::nullopt; // this PC took the address meanwhile: nothing is sent
    return recordAndEncode(row);
}

// The row is kept (on disk, for a log) before its packet is made: a device that got a packet always
// has its row. A receiver may stop or delete the run meanwhile; then nothing is sent.
std::optional<QByteArray> ProvisioningRun::recordAndEncode(const ConfiguredDevice& row)
{
    const QPointer<ProvisioningRun> alive(this);
    const quint64 generation = m_generation;
    if (m_options.record && !m_options.record(row))
        return std::nullopt;
    if (!alive || generation != m_generation)
        return std::nullopt;
    m_sending = row;
    return bytesOf(encodeConfigPacket(row.record));
}

void ProvisioningRun::onNotSent(const QHostAddress&)
{
    // Emptied before the callback runs. Neither m_configured nor m_next changes, so the address
    // that was not delivered is offered to the next device.
    const std::optional<ConfiguredDevice> row = std::exchange(m_sending, std::nullopt);
    if (row && m_options.notSent)
        m_options.notSent(*row);
}

// Settles what comes next before telling anyone, so the worker holds the next packet (or has
// released the port) whatever a receiver does with the run.
void ProvisioningRun::onAnswered(const QHostAddress&, const DeliveryArrival&)
{
    if (!m_sending) // prepareAnswer() made every packet the worker sends
        return;
    const ConfiguredDevice row = *std::exchange(m_sending, std::nullopt);
    m_last = row;
    if (row.resent) {
        emit deviceConfigured(row);
        return;
    }
    ++m_configured;
    const bool sheet = static_cast<bool>(m_options.nextRow);
    const bool countReached =
        !m_options.severalDevices || (m_options.count > 0 && m_configured >= m_options.count);
    // In a row of devices each gets the next free address, and a run that ends names it. It is
    // checked again when it is given.
    std::optional<Ipv4Octets> nextAddress;
    const bool isStatic = m_next.addressMode == AddressMode::Static;
    if (m_options.severalDevices && isStatic && !sheet) {
        std::vector<Ipv4Octets> taken = takenAddresses(m_local, m_options.given);
        taken.push_back(kFactoryDeviceAddress);
        nextAddress = nextDeviceAddress(m_next.address, m_next.prefixLength, m_next.gateway, taken);
    }
    const bool subnetUsedUp = !countReached && isStatic && !sheet && !nextAddress;
    if (countReached || subnetUsedUp)
        endRun();
    const ConfigRecord given = m_next;
    if (nextAddress)
        m_next.address = *nextAddress;

    // A receiver may stop or delete the run in any signal: then nothing more is said.
    const QPointer<ProvisioningRun> alive(this);
    const quint64 generation = m_generation;
    const auto goOn = [&alive, generation] {
        return alive && alive->m_generation == generation;
    };
    emit deviceConfigured(row);
    if (nextAddress && goOn())
        emit nextAddressChanged(*nextAddress);
    const QString configured = QStringLiteral("configured %1").arg(devicesText(m_configured));
    if (countReached && goOn())
        emit finished(RunEnd::CountReached,
                      nextAddress ? configured + QStringLiteral("; the next free address is %1")
                                                     .arg(dottedQuadText(*nextAddress))
                                  : configured);
    else if (subnetUsedUp && goOn())
        emit finished(RunEnd::SubnetUsedUp,
                      configured + QStringLiteral("; the subnet has no address left after %1/%2")
                                       .arg(dottedQuadText(given.address))
                                       .arg(given.prefixLength));
}

} // namespace quorvane
