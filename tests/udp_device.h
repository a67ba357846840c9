#pragma once

#include <QByteArray>
#include <QHostAddress>

// True when nobody holds the port, i.e. no send is waiting on it.
bool portIsFree(quint16 port);

// Plays the device: announces itself from a loopback address to the port and returns the datagram
// it is answered with, or an empty one when none comes within five seconds.
QByteArray announceFrom(const QHostAddress& device, quint16 port);

// Whether a datagram sent from 127.0.0.2 arrives with that source address. Windows and Linux keep
// it; Wine reports 127.0.0.1 unless the loopback interface holds the address under a label, as
// packaging/windows/with_device_addresses.sh gives it (which sets QUORVANE_LOOPBACK_DEVICES: there
// a lost source is a failure).
bool loopbackSourcesAreKept();

#define SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT()                                                    \
    if (!loopbackSourcesAreKept())                                                                 \
    GTEST_SKIP() << "Wine reports 127.0.0.1 as the source of datagrams from other loopback "       \
                    "addresses unless the suite runs as root (see docs/windows.md)"
