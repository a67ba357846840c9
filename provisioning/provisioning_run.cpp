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
    return QNetworkInterface::interfaceFromIndex(index).humanReadableName();
}

} // namespace

ProvisioningRun::ProvisioningRun(const quorvane::ConfigRecord& first, const RunOptions& options,
                                 QObject* parent)
    : QObject(parent), m_next(first), m_options(options),
      m_worker(new DeliveryWorker(quorvane::EncodeConfigPacket(first), options.port, this))
{
    m_worker->setKeepWaiting(options.severalDevices);
    connect(m_worker, &DeliveryWorker::answered, this, &ProvisioningRun::onAnswered);
    connect(m_worker, &DeliveryWorker::failed, this, &ProvisioningRun::failed);
    m_hint.setSingleShot(true);
    connect(&m_hint, &QTimer::timeout, this, &ProvisioningRun::onHintTime);
}

ProvisioningRun::~ProvisioningRun() = default;

void ProvisioningRun::start()
{
    ++m_generation;
    m_thisPc = AddressesToShow(LocalIpv4Addresses());
    m_firewallCommands = FirewallCommands(m_options.port);
    m_hintDue = false;
    m_worker->start();
    if (m_worker->isWaiting())
        m_hint.start(m_options.hintAfter);
}

void ProvisioningRun::stop()
{
    ++m_generation;
    m_hint.stop();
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
    const ConfiguredDevice row{QDateTime::currentDateTime(),
                               device,
                               InterfaceName(arrival.interfaceIndex),
                               arrival.interfaceIndex,
                               LocalNetworkOf(device, LocalIpv4Addresses(), arrival.interfaceIndex),
                               m_next};
    ++m_configured;
    const bool countReached =
        !m_options.severalDevices || (m_options.count > 0 && m_configured >= m_options.count);
    std::optional<quorvane::Ipv4Octets> nextAddress;
    const bool isStatic = m_next.addressMode == quorvane::AddressMode::Static;
    if (!countReached && isStatic)
        nextAddress =
            quorvane::NextDeviceAddress(m_next.address, m_next.prefixLength, m_next.gateway);
    const bool subnetUsedUp = !countReached && isStatic && !nextAddress;
    if (countReached || subnetUsedUp) {
        m_hint.stop();
        m_worker->stop();
    } else {
        // The device announces until it has applied the packet: it is not a new device yet.
        m_worker->holdOff(device, static_cast<int>(std::min<std::chrono::milliseconds::rep>(
                                      m_options.holdOff.count(), std::numeric_limits<int>::max())));
        if (nextAddress) {
            m_next.address = *nextAddress;
            m_worker->setPacket(quorvane::EncodeConfigPacket(m_next));
        }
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
    if (countReached && goOn())
        emit finished(RunEnd::CountReached,
                      QStringLiteral("configured %1").arg(DevicesText(m_configured)));
    else if (subnetUsedUp && goOn())
        emit finished(RunEnd::SubnetUsedUp,
                      QStringLiteral("configured %1; the subnet has no address left after %2/%3")
                          .arg(DevicesText(m_configured), DottedQuadText(m_next.address))
                          .arg(m_next.prefixLength));
}
