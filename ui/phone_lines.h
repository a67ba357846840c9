#pragma once

#include <QString>
#include <QStringList>

// Pasted phone numbers read for the phone list: either the fields to load, or why nothing may be.
struct PhoneLines {
    QStringList fields; // at most five, each exactly 10 characters
    QString refusal;    // set when a line to be loaded is too long; then fields is empty
};

// Splits text at carriage returns and line feeds, skipping empty lines, and pads each line with
// spaces to 10 characters. Lines after the fifth non-empty one are ignored. A line to be loaded
// that is longer than 10 characters refuses the whole text, naming the line: cutting it would send
// a wrong number.
PhoneLines SplitPhoneLines(const QString& text);
