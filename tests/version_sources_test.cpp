// The Windows forms of the program's version, which CMake writes from the project() line (handed
// to this test as QUORVANE_PROJECT_VERSION). The About box, quorvane-cli --version and the
// package's control file are checked by their own tests.

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readText(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<long> numbersIn(const std::string& text, char separator)
{
    std::vector<long> numbers;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        numbers.push_back(std::stol(part));
    return numbers;
}

// Windows takes the version resource's FILEVERSION and PRODUCTVERSION and the manifest's assembly
// version as exactly four numbers of 0 to 65535; a manifest version of another form keeps the
// program from starting at all. Each is the release version (MAJOR.MINOR.PATCH, the project()
// line's) and the build number. Explorer shows the file version with the build number, the product
// version as Add/Remove Programs and About show it; every program has its own script.
TEST(VersionSourcesTest, WindowsVersionsAreTheReleaseAndTheBuildNumber)
{
    const std::string project = QUORVANE_PROJECT_VERSION;
    const std::string fileVersion = project + "." + QUORVANE_BUILD_NUMBER;
    const std::vector<long> expected = numbersIn(fileVersion, '.');
    ASSERT_EQ(numbersIn(project, '.').size(), 3u) << project;

    for (const char* program : {"quorvane", "quorvane-cli", "quorvane-device-sim"}) {
        SCOPED_TRACE(program);
        const std::string scriptName = std::string(program) + ".rc";
        const struct {
            std::string file;
            const char* pattern;
            char separator;
        } places[] = {
            {scriptName, "\nFILEVERSION ([0-9,]+)\n", ','},
            {scriptName, "\nPRODUCTVERSION ([0-9,]+)\n", ','},
            {"quorvane.manifest", "name=\"Quorvane\" version=\"([0-9.]+)\"", '.'},
        };
        for (const auto& place : places) {
            SCOPED_TRACE(place.file + " " + place.pattern);
            const std::string text = readText(QUORVANE_GENERATED_DIR "/" + place.file);
            const QRegularExpressionMatch found =
                QRegularExpression(QString::fromLatin1(place.pattern))
                    .match(QString::fromStdString(text));
            ASSERT_TRUE(found.hasMatch());
            const std::vector<long> numbers =
                numbersIn(found.captured(1).toStdString(), place.separator);
            EXPECT_EQ(numbers, expected);
            for (const long n : numbers)
                EXPECT_LE(n, 65535);
        }

        const std::string script = readText(QUORVANE_GENERATED_DIR "/" + scriptName);
        for (const std::string& line :
             {"VALUE \"FileVersion\", \"" + fileVersion + "\"\n",
              "VALUE \"ProductVersion\", \"" + project + "\"\n",
              "VALUE \"OriginalFilename\", \"" + std::string(program) + ".exe\"\n",
              std::string("VALUE \"CompanyName\", \"Quorvane maintainers\"\n")})
            EXPECT_NE(script.find(line), std::string::npos) << line;
    }
}

} // namespace
