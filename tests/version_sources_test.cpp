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

std::string Read(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<long> Numbers(const std::string& text, char separator)
{
    std::vector<long> numbers;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        numbers.push_back(std::stol(part));
    return numbers;
}

// Windows takes the version resource's FILEVERSION and PRODUCTVERSION and the manifest's assembly
// version as exactly four numbers of 0 to 65535; a manifest version of another form keeps the
// program from starting at all. Each names the project's version, missing numbers 0, and the texts
// Explorer shows name it as the project() line writes it.
TEST(VersionSourcesTest, WindowsVersionsAreFourNumbersNamingTheProjectVersion)
{
    const std::string project = QUORVANE_PROJECT_VERSION;
    std::vector<long> expected = Numbers(project, '.');
    ASSERT_LE(expected.size(), 4u) << project;
    expected.resize(4, 0);

    const struct {
        const char* file;
        const char* pattern;
        char separator;
    } places[] = {
        {"quorvane.rc", "\nFILEVERSION ([0-9,]+)\n", ','},
        {"quorvane.rc", "\nPRODUCTVERSION ([0-9,]+)\n", ','},
        {"quorvane.manifest", "name=\"Quorvane\" version=\"([0-9.]+)\"", '.'},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(std::string(place.file) + " " + place.pattern);
        const std::string text = Read(std::string(QUORVANE_GENERATED_DIR "/") + place.file);
        const QRegularExpressionMatch found = QRegularExpression(QString::fromLatin1(place.pattern))
                                                  .match(QString::fromStdString(text));
        ASSERT_TRUE(found.hasMatch());
        const std::vector<long> numbers = Numbers(found.captured(1).toStdString(), place.separator);
        EXPECT_EQ(numbers, expected);
        for (const long n : numbers)
            EXPECT_LE(n, 65535);
    }

    const std::string script = Read(QUORVANE_GENERATED_DIR "/quorvane.rc");
    for (const char* key : {"FileVersion", "ProductVersion"}) {
        const std::string line = "VALUE \"" + std::string(key) + "\", \"" + project + "\"\n";
        EXPECT_NE(script.find(line), std::string::npos) << line;
    }
}

} // namespace
