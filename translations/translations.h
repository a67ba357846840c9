#pragma once

#include <QString>

namespace quorvane {

// The interface language of the whole program. English is the source text and needs no catalogue;
// another language installs the program's catalogue (:/i18n/quorvane_<name>.qm) and Qt's own
// (message-box buttons, file dialogs, context menus). Every widget is sent QEvent::LanguageChange
// and has retranslated itself when use() returns.
class Translations {
public:
    // name is a catalogue's locale name such as "zh_TW", or empty for English. Returns false,
    // leaving English, when the program has no catalogue of that name.
    static bool use(const QString& name);
    // The locale name in use, empty for English.
    static QString current();
};

} // namespace quorvane
