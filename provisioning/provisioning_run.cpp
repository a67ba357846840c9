#include "provisioning/provisioning_run.h"

#include "config/next_device_address.h"
#include "delivery/delivery_worker.h"
#include "provisioning/config_text.h"

#include <QNetworkInterface>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

QString InterfaceName(int index)
{
    if (index <= 0)
        return {};
    return InterfaceDisplayName(QNetworkInterface::interfaceFromIndex(index));
}

// Addresses a device must not be given: this PC's own, and the one fresh devices announce from.
std::vector<quorvane::Ipv4Octets> TakenAddresses(const QList<LocalAddress>& local)
{
    std::vector<quorvane::Ipv4Octets> taken{quorvane::kFactoryDeviceAddress};
    for (const LocalAddress& entry : local) {
        const quint32 ip = entry.address.toIPv4Address();
        taken.push_back({static_cast<std::uint8_t>(ip >> 24), static_cast<std::uint8_t>(ip >> 16),
                         static_cast<std::uint8_t>(ip >> 8), static_cast<std::uint8_t>(ip)});
    }
    return taken;
}

} // namespace

ProvisioningRun::ProvisioningRun(const quorvane::ConfigRecord& first, const RunOptions& options,
                                 QObject* parent)
    : QObject(parent), m_next(options.rows.empty() ? first : options.rows.front()),
      m_options(options),
      m_worker(new DeliveryWorker(quorvane::EncodeConfigPacket(m_next), options.port, this))
{
    m_worker->setKeepWaiting(options.severalDevices);
    m_worker->setHoldOff(options.holdOff);
    m_worker->setMinInterval(options.minInterval);
    m_worker->setAnsweredDevices(options.answered);
    connect(m_worker, &DeliveryWorker::answered, this, &ProvisioningRun::onAnswered);
    connect(m_worker, &DeliveryWorker::failed, this, &ProvisioningRun::failed);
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
    m_worker->start();
    if (!m_worker->isWaiting())
        return;
    m_hint.start(m_options.hintAfter);
    if (m_options.refreshEvery.count() > 0)
        m_refresh.start(m_options.refreshEvery);
}

// This PC's addresses change while the user waits: a cable is plugged in, a lease arrives.
void ProvisioningRun::readLocalNetwork()
{
    const QList<LocalAddress> local = m_options.localAddresses();
    m_taken = TakenAddresses(local);
    const QList<LocalAddress> shown = AddressesToShow(local);
    const bool changed = shown != m_thisPc;
    m_thisPc = shown;
    m_firewallCommands = FirewallCommands(m_options.port, LocalSubnets(local));
    if (changed && m_refresh.isActive())
        emit thisPcChanged();
}

void ProvisioningRun::stop()
{
    ++m_generation;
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

std::optional<HeldOffDevice> ProvisioningRun::heldOffDevice() const
{
    const QHostAddress& device = m_worker->heldOffAnnouncer();
    if (device.isNull())
        return std::nullopt;
    const std::optional<std::chrono::milliseconds> ago = m_worker->heldSince(device);
    if (!ago)
        return std::nullopt;
    return HeldOffDevice{device, *ago};
}

bool ProvisioningRun::noAnnouncementYet() const
{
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
    m_hintDue = true;
    if (noAnnouncementYet())
        emit noAnnouncement();
}

// Settles what comes next before telling anyone, so the worker holds the next packet (or has
// released the port) whatever a receiver does with the run.
void ProvisioningRun::onAnswered(const QHostAddress& device, const DeliveryArrival& arrival)
{
    const ConfiguredDevice row{
        QDateTime::currentDateTime(),
        device,
        InterfaceName(arrival.interfaceIndex),
        arrival.interfaceIndex,
        LocalNetworkOf(device, m_options.localAddresses(), arrival.interfaceIndex),
        m_next};
    ++m_configured;
    const auto rowCount = static_cast<int>(m_options.rows.size());
    const bool countReached = !m_options.severalDevices ||
                              (m_options.count > 0 && m_configured >= m_options.count) ||
                              (rowCount > 0 && m_configured >= rowCount);
    // In a row of devices each gets the next free address, and a run that ends names it.
    std::optional<quorvane::Ipv4Octets> nextAddress;
    const bool isStatic = m_next.addressMode == quorvane::AddressMode::Static;
    if (m_options.severalDevices && isStatic && rowCount == 0)
        nextAddress = quorvane::NextDeviceAddress(m_next.address, m_next.prefixLength,
                                                  m_next.gateway, m_taken);
    const bool subnetUsedUp = !countReached && isStatic && rowCount == 0 && !nextAddress;
    if (countReached || subnetUsedUp) {
        m_hint.stop();
        m_refresh.stop();
        m_worker->stop();
    }
    const quorvane::ConfigRecord given = m_next;
    if (rowCount > 0 && !countReached) {
        m_next = m_options.rows[static_cast<std::size_t>(m_configured)];
        m_worker->setPacket(quorvane::EncodeConfigPacket(m_next));
    }
    if (nextAddress) {
        m_next.address = *nextAddress;
        m_worker->setPacket(quorvane::EncodeConfigPacket(m_next));
    }

    // A receiver may stop or delete the run in any signal: then nothing more is said.
    const QPointer<ProvisioningRun> alive(this);
    const quint64 generation = m_generation;
    const auto goOn = [&alive, generation] {
        return alive && alive->m_generation == generation;
    };
    emit deviceConfigured(row);
    if (nextAddress && goOn())
        emit nextAddressChanged(*nextAddress);
    const QString configured = QStringLiteral("configured %1").arg(DevicesText(m_configured));
    if (countReached && goOn())
        emit finished(RunEnd::CountReached,
                      nextAddress ? configured + QStringLiteral("; the next free address is %1")
                                                     .arg(DottedQuadText(*nextAddress))
                                  : configured);
    else if (subnetUsedUp && goOn())
        emit finished(RunEnd::SubnetUsedUp,
                      configured + QStringLiteral("; the subnet has no address left after %1/%2")
                                       .arg(DottedQuadText(given.address))
                                       .arg(given.prefixLength));
}
