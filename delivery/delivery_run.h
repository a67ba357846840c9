#pragma once

#include "config/config_packet.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

// The port the device announces itself to.
inline constexpr quint16 kDevicePort = 5135;

// How a run reports back: at most one of the two, once, from the event loop (never from inside
// the call that starts the run).
struct DeliveryEvents {
    // The packet was sent to the device at this IPv4 address (host byte order); the run is over.
    std::function<void(quint32 device)> answered;
    // The run could not start; reason is the socket layer's own description.
    std::function<void(const QString& reason)> failed;
};

// One wait for the device as the window sees it. The waiting itself lives in a module of its own
// (see delivery_loader.h), so that Qt Network and the libraries it pulls in are loaded on the first
// Set Config rather than with every start of the program.
class DeliveryRun {
public:
    // Ends the wait at once without sending (no event follows) and frees the run once control is
    // back in the event loop, so it may be called from inside an event. A run not ended this way
    // ends with the parent it was started with.
    virtual void end() = 0;

protected:
    ~DeliveryRun() = default;
};

// The module's one entry point: starts waiting on port for an announcement, to answer it with
// packet.
using StartDeliveryFunction = DeliveryRun* (*)(const quorvane::ConfigPacket& packet, quint16 port,
                                               const DeliveryEvents& events, QObject* parent);
inline constexpr char kStartDeliverySymbol[] = "QuorvaneStartDelivery";
