#pragma once

#include "config/config_packet.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMetaType>
#include <QString>

// One device a run configured: a row of the session log.
struct ConfiguredDevice {
    QDateTime at; // local time, with its UTC offset
    QHostAddress device;
    QString interfaceName;         // the interface the announcement came in on; empty when unknown
    int interfaceIndex = 0;        // the system's number for that interface; 0 when unknown
    quorvane::ConfigRecord record; // what was sent (mode, address/prefix/gateway, phone count)
};
Q_DECLARE_METATYPE(ConfiguredDevice)
