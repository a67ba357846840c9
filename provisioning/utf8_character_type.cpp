#include "provisioning/utf8_character_type.h"

#ifndef _WIN32
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>
#include <strings.h>
#endif

namespace quorvane {

#ifndef _WIN32
namespace {

bool characterTypeIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// The UTF-8 form of the character type now in effect (de_DE.ISO-8859-1 → de_DE.UTF-8), else
// C.UTF-8: the choice Qt makes. Empty when none is installed.
std::string utf8CharacterType()
{
    std::string language = std::setlocale(LC_CTYPE, nullptr);
    language = language.substr(0, language.find_first_of(".@"));
    for (const std::string& name :
         {language + ".UTF-8", std::string("C.UTF-8"), std::string("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, name.c_str()))
            return name;
    }
    return {};
}

} // namespace
#endif

void chooseUtf8CharacterType()
{
#ifndef _WIN32
    // What Qt's own setlocale(LC_ALL, "") would find. A locale that is not installed leaves "C".
    std::setlocale(LC_ALL, "");
    if (characterTypeIsUtf8())
        return;
    const std::string characterType = utf8CharacterType();
    if (characterType.empty())
        return; // Qt says so itself: nothing better can be done here
    // LC_ALL overrides every category: given to each category instead, LC_CTYPE can differ.
    const char* all = std::getenv("LC_ALL");
    if (all && *all) {
        static const char* const kCategories[] = {
            "LC_COLLATE",   "LC_MESSAGES",    "LC_MONETARY",      "LC_NUMERIC",
            "LC_TIME",      "LC_PAPER",       "LC_NAME",          "LC_ADDRESS",
            "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
        const std::string value = all;
        for (const char* category : kCategories)
            setenv(category, value.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", characterType.c_str(), 1);
    std::setlocale(LC_ALL, "");
#endif
}

} // namespace quorvane
