#pragma once

#include <QString>

namespace quorvane {

// The interface language of the whole program. English is the source text: its catalogue
// (:/i18n/quorvane_en.qm) holds only the plural forms of texts that count ("1 device", "2
// devices"). Another language installs the program's catalogue (:/i18n/quorvane_<name>.qm) and
// Qt's own (message-box buttons, file dialogs, context menus). Every widget is sent QEvent::LanguageChange
// and has retranslated itself when use() returns.
class Translations {
public:
    // name is a catalogue's locale name such as "zh_TW", or empty for English, which the program
    // starts in. Returns false, leaving the language as it was, when the program has no catalogue
    // of that name.
    static bool use(const QString& name);
    // The locale name in use, empty for English.
    static QString current();
};

} // namespace quorvane
