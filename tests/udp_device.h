#pragma once

#include <QByteArray>
#include <QHostAddress>

// A UDP port nobody uses at the moment.
quint16 FreePort();

// True when nobody holds the port, i.e. no send is waiting on it.
bool PortIsFree(quint16 port);

// Plays the device: announces itself from a loopback address to the port and returns the datagram
// it is answered with, or an empty one when none comes within five seconds.
QByteArray AnnounceFrom(const QHostAddress& device, quint16 port);
