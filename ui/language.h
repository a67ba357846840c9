#pragma once

#include <QString>

// The interface language of the main window.
enum class Language { English, Chinese };

// One text in both interface languages (UTF-8).
struct LanguageText {
    const char* english;
    const char* chinese;

    QString in(Language language) const
    {
        return QString::fromUtf8(language == Language::Chinese ? chinese : english);
    }
};
