#pragma once

#include "config/config_packet.h"
#include "config/profile.h"

#include <QByteArray>

// A configuration packet as the bytes that go on the wire, to compare with what a socket received.
inline QByteArray bytesOf(const quorvane::ConfigPacket& packet)
{
    return QByteArray(reinterpret_cast<const char*>(packet.data()),
                      static_cast<int>(packet.size()));
}

inline QByteArray bytesOf(const quorvane::ConfigRecord& record)
{
    return bytesOf(quorvane::encodeConfigPacket(record));
}

inline QByteArray bytesOf(const quorvane::Profile& settings)
{
    return bytesOf(quorvane::toConfigRecord(settings));
}
