#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

// How to put the device into configuration mode, one line per step joined by line feeds, in the
// interface language.
QString configModeHelpText();

// The three prefix tables shown by the CIDR button (Class A 8..15, Class B 16..23, Class C 24..30),
// each line ending in a line feed. They are English in both languages.
QStringList cidrHelpTexts();

} // namespace quorvane
