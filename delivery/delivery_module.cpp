// The module the program loads on its first Set Config: a DeliveryWorker behind DeliveryRun.

#include "delivery/delivery_run.h"
#include "delivery/delivery_worker.h"

#include <QHostAddress>

namespace {

// The QObject parent owns the worker, while callers hold only its DeliveryRun side, whose
// protected destructor keeps them from deleting it directly.
class WorkerRun final : public DeliveryWorker, public DeliveryRun {
public:
    WorkerRun(const quorvane::ConfigPacket& packet, quint16 port, const DeliveryEvents& events,
              QObject* parent)
        : DeliveryWorker(packet, port, parent)
    {
        // The callback is copied into the lambda, because events is only a reference and may be
        // gone when a device announces.
        connect(this, &DeliveryWorker::answered, this,
                [answered = events.answered](const QHostAddress& device) {
                    answered(device.toIPv4Address());
                });
        connect(this, &DeliveryWorker::failed, this, events.failed);
        start();
    }

    void end() override
    {
        // stop() also outdates a queued failed(), so no event arrives before the deferred
        // deletion.
        stop();
        deleteLater();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT DeliveryRun* QuorvaneStartDelivery(const quorvane::ConfigPacket& packet,
                                                            quint16 port,
                                                            const DeliveryEvents& events,
                                                            QObject* parent)
{
    // Stops the build if the signature drifts from the type the loader casts the symbol to.
    static_assert(std::is_same_v<decltype(&QuorvaneStartDelivery), StartDeliveryFunction>);
    return new WorkerRun(packet, port, events, parent);
}
