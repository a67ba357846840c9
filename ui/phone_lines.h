#pragma once

#include "config/phone_number.h"

#include <QString>
#include <QStringList>

namespace quorvane {

// Pasted phone numbers read for the phone list: either the fields to load, or why nothing may be.
struct PhoneLines {
    QStringList fields; // at most five, each exactly 10 characters
    QString refusal;    // set when the text cannot be loaded; then fields is empty
};

// Splits text at carriage returns and line feeds, skipping empty lines, and pads each line with
// spaces to 10 characters. A line longer than 10 characters, or holding a character a phone number
// may not hold, refuses the whole text, naming the line, as do more than five non-empty lines
// (texts in the interface language): cutting, changing or dropping a line would lose a number.
PhoneLines splitPhoneLines(const QString& text);

// Why phone cannot be a phone number, or an empty string when it can: a character it may not hold,
// or a length other than 10.
QString phoneRefusal(const QString& phone);
QString phoneRefusal(const PhoneCheck& check);

} // namespace quorvane
