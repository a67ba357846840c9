/*
 * Checks that chooseUtf8CharacterType() gives the process a UTF-8 character type while the other
 * locale categories keep what the environment gave them. Both the environment and the C locale
 * belong to the whole process, so the fixture saves the variables before each test and puts them
 * back afterwards. The tests compare the variables as well as the locale in force.
 */
#include "provisioning/utf8_character_type.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The names that are saved, cleared and restored. A case that sets a variable outside this list
// would leak it into later tests.
const std::vector<std::string> kVariables{"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC",
                                          "LANG"};

// Keeps an unset variable (nullopt) apart from one set to an empty string. The value is copied
// because a later setenv() may invalidate getenv()'s pointer.
std::optional<std::string> variable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Each case sets these locale variables (the others unset) and restores the test's own after.
class Utf8CharacterTypeTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const std::string& name : kVariables)
            m_saved[name] = variable(name);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Reads the locale from the environment again, so it must follow the loop that restores
        // the variables.
        std::setlocale(LC_ALL, "");
    }
    // Clears the whole list first, so that a variable inherited from the shell cannot decide a
    // case. The locale itself is not touched here.
    static void setOnly(const std::map<std::string, std::string>& values)
    {
        for (const std::string& name : kVariables)
            unsetenv(name.c_str());
        for (const auto& [name, value] : values)
            setenv(name.c_str(), value.c_str(), 1);
    }

    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST_F(Utf8CharacterTypeTest, ChoosesUtf8AndKeepsTheOtherCategories)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        // Each category's locale as the program then reads it; LC_CTYPE is UTF-8 in every case.
        std::string messages;
        std::string numeric;
    };
    // LC_ALL outranks the variable of each category, which outranks LANG. So with LC_ALL=C over
    // LC_MESSAGES=C.UTF-8 the messages are in "C", and must stay so once LC_ALL is gone.
    const Case cases[] = {
        {"nothing set (env -i)", {}, "C", "C"},
        {"LANG=C", {{"LANG", "C"}}, "C", "C"},
        // glibc calls POSIX "C".
        {"LC_ALL=POSIX over a UTF-8 LANG", {{"LC_ALL", "POSIX"}, {"LANG", "C.UTF-8"}}, "C", "C"},
        {"LC_ALL=C over LC_MESSAGES", {{"LC_ALL", "C"}, {"LC_MESSAGES", "C.UTF-8"}}, "C", "C"},
        {"LANG=C with its own LC_NUMERIC",
         {{"LANG", "C"}, {"LC_NUMERIC", "C.UTF-8"}},
         "C",
         "C.UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOnly(c.environment);
        quorvane::chooseUtf8CharacterType();
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
        // A remaining LC_ALL would override the LC_CTYPE expected next.
        EXPECT_EQ(variable("LC_ALL"), std::nullopt);
        EXPECT_EQ(variable("LC_CTYPE"), std::optional<std::string>("C.UTF-8"));
        // With a null locale setlocale() only reports the category's current locale and changes
        // nothing.
        EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), c.messages.c_str());
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), c.numeric.c_str());
        EXPECT_EQ(variable("LANG"), c.environment.count("LANG")
                                        ? std::optional<std::string>(c.environment.at("LANG"))
                                        : std::nullopt);
    }
}

TEST_F(Utf8CharacterTypeTest, LeavesAUtf8EnvironmentAsItIs)
{
    // LC_ALL outranks LANG=C, so the character type is UTF-8 already and neither variable may be
    // rewritten.
    setOnly({{"LC_ALL", "C.UTF-8"}, {"LANG", "C"}});
    quorvane::chooseUtf8CharacterType();
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_EQ(variable("LC_ALL"), std::optional<std::string>("C.UTF-8"));
    EXPECT_EQ(variable("LC_CTYPE"), std::nullopt);
}

} // namespace
#endif
