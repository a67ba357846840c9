#pragma once

#include "ui/language.h"

#include <QString>
#include <QStringList>

// How to put the device into configuration mode, one line per step joined by line feeds.
QString ConfigModeHelpText(Language language);

// The three prefix tables shown by the CIDR button (Class A 8..15, Class B 16..23, Class C 24..30),
// each line ending in a line feed. They are English in both languages.
QStringList CidrHelpTexts();
