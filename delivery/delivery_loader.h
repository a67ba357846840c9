#pragma once

#include "delivery/delivery_run.h"

// Where the delivery module is installed beside the running program.
QString DeliveryModulePath();

// Starts a run through the delivery module at modulePath, loading it on first use. The module is
// taken from that path only, never from a search path. If it cannot be loaded, returns nullptr and
// the loader's reason in *error.
DeliveryRun* StartDelivery(const QString& modulePath, const quorvane::ConfigPacket& packet,
                           quint16 port, const DeliveryEvents& events, QObject* parent,
                           QString* error);
