#pragma once

#include <QHostAddress>

#include <ostream>

// Lets GoogleTest show addresses in failure messages.
inline void PrintTo(const QHostAddress& address, std::ostream* out)
{
    *out << (address.isNull() ? std::string("(null)") : address.toString().toStdString());
}
