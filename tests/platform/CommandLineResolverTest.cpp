/*
 * Checks that ResolveCommandLine splits a Windows command line into an existing program and its
 * arguments, looking names up through the fixture's FileSystem and current folder.
 */
#include "platform/CommandLineResolver.h"

#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

using Arguments = std::vector<std::string>;

class CommandLineResolverTest : public ::testing::Test {
protected:
    // These empty files only need to exist. WaterLink, with no extension, sits beside WaterLink
    // Spin.exe so the cases can check which unquoted name with a space is taken.
    void SetUp() override {
        prefix.WriteHostFile("drive_c/calder/brooksa/Runnel.exe", "");
        prefix.WriteHostFile("drive_c/calder/brooksa/Freshet.exe", "");
        prefix.WriteHostFile("drive_c/calder/brooksa/WaterLink", "");
        prefix.WriteHostFile("drive_c/calder/brooksa/WaterLink Spin.exe", "");
        prefix.WriteHostFile("drive_c/Program Files/Tool.exe", "");
        // Relative names such as freshet resolve against this folder.
        ASSERT_TRUE(files.SetCurrentFolder("C:\\calder\\brooksa"));
    }
    test::TempPrefix prefix;
    FileSystem files{prefix.GetPrefix()};
};

TEST_F(CommandLineResolverTest, FindsTheProgramAsWindowsWould) {
    const struct {
        const char* commandLine;
        const char* program;
        Arguments arguments;
    } cases[] = {
        {"c:/calder/brooksa\\Runnel.exe CLDR -e", "c:/calder/brooksa\\Runnel.exe", {"CLDR", "-e"}},
        {"C:\\calder\\brooksa\\Runnel.exe CLDR -w5",
         "C:\\calder\\brooksa\\Runnel.exe",
         {"CLDR", "-w5"}},
        {"WaterLink Spin.exe -pipe +file @Chlorine",
         "WaterLink Spin.exe",
         {"-pipe", "+file", "@Chlorine"}},
        {"freshet", "freshet.exe", {}},
        {"C:\\Program Files\\Tool.exe a  b", "C:\\Program Files\\Tool.exe", {"a", "b"}},
        {"\"C:\\Program Files\\Tool.exe\" \"two words\" x",
         "C:\\Program Files\\Tool.exe",
         {"two words", "x"}},
    };
    // Program names keep the case and separators given, a bare name gets .exe added, and a run of
    // blanks between arguments counts as one.
    for (const auto& c : cases) {
        auto resolved = ResolveCommandLine(files, c.commandLine);
        ASSERT_TRUE(resolved) << c.commandLine;
        EXPECT_EQ(resolved->program, c.program) << c.commandLine;
        EXPECT_EQ(resolved->arguments, c.arguments) << c.commandLine;
    }
}

TEST_F(CommandLineResolverTest, NamesNoProgramWhenNothingExists) {
    // Blank lines, a missing program, an unclosed quote and a folder all give no result.
    for (const char* commandLine :
         {"", "   ", "Missing.exe CLDR", "\"C:\\unterminated", "C:\\calder"}) {
        EXPECT_FALSE(ResolveCommandLine(files, commandLine)) << commandLine;
    }
}

} // namespace
} // namespace brook
