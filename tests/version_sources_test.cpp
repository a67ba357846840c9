// Every place that carries the program's version takes it from the project() line, which CMake
// hands this test as QUORVANE_PROJECT_VERSION. (The About box and quorvane-cli --version are
// checked with their own tests, the package's control file by package_contents.)

#include "quorvane_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The project version as four numbers, missing ones 0: "1.2" gives "1.2.0.0".
std::string FourNumbers(std::string version)
{
    while (std::count(version.begin(), version.end(), '.') < 3)
        version += ".0";
    return version;
}

// "1.0.0.1" as the resource script writes it, "1,0,0,1".
std::string WithCommas(std::string version)
{
    std::replace(version.begin(), version.end(), '.', ',');
    return version;
}

TEST(VersionSourcesTest, HeaderResourceScriptAndManifestCarryTheProjectVersion)
{
    const std::string project = QUORVANE_PROJECT_VERSION;
    EXPECT_EQ(std::string(QUORVANE_VERSION), project);
    const std::string version = FourNumbers(project);
    EXPECT_EQ(std::string(QUORVANE_VERSION_MAJOR_MINOR),
              version.substr(0, version.find('.', version.find('.') + 1)));

    const std::string script = Read(QUORVANE_GENERATED_DIR "/quorvane.rc");
    for (const std::string& line :
         {"FILEVERSION " + WithCommas(version), "PRODUCTVERSION " + WithCommas(version),
          "VALUE \"FileVersion\", \"" + project + "\"",
          "VALUE \"ProductVersion\", \"" + project + "\""})
        EXPECT_NE(script.find(line + '\n'), std::string::npos) << line;

    const std::string manifest = Read(QUORVANE_GENERATED_DIR "/quorvane.manifest");
    EXPECT_NE(manifest.find("name=\"Quorvane\" version=\"" + version + "\""), std::string::npos);
}

} // namespace
