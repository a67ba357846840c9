#pragma once

#include "ui/language.h"

#include <QString>
#include <QStringList>

// Pasted phone numbers read for the phone list: either the fields to load, or why nothing may be.
struct PhoneLines {
    QStringList fields; // at most five, each exactly 10 characters
    QString refusal;    // set when a line to be loaded cannot be; then fields is empty
};

// Splits text at carriage returns and line feeds, skipping empty lines, and pads each line with
// spaces to 10 characters. Lines after the fifth non-empty one are ignored. A line to be loaded
// that is longer than 10 characters, or holds a character that cannot be sent, refuses the whole
// text, naming the line: cutting or changing it would send a wrong number.
PhoneLines SplitPhoneLines(const QString& text, Language language = Language::English);

// The first character of text that is not sent as exactly itself in one byte of the system's 8-bit
// code page (the bytes Set Config sends), or an empty string when there is none.
QString UnsendableCharacter(const QString& text);

// Why phone cannot be set into a row of the list, or an empty string when it can: a character that
// cannot be sent, or a length other than 10.
QString PhoneRefusal(const QString& phone, Language language);
