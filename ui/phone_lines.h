#pragma once

#include "config/phone_number.h"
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
// that is longer than 10 characters, or holds a character a phone number may not hold, refuses
// the whole text, naming the line: cutting or changing it would send a wrong number.
PhoneLines SplitPhoneLines(const QString& text, Language language = Language::English);

// Why phone cannot be a phone number, or an empty string when it can: a character it may not hold,
// or a length other than 10.
QString PhoneRefusal(const QString& phone, Language language);
QString PhoneRefusal(const quorvane::PhoneCheck& check, Language language);
