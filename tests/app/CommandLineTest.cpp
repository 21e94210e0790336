/*
 * Checks how SplitCommandLine splits words, and that ConfigReport escapes bytes that could act on
 * a terminal.
 */
#include "app/CommandLine.h"

#include "app/ConfigReport.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// Quotes do not group words, as the a"b c" case shows, and words after the tenth are dropped.
TEST(SplitCommandLine, SplitsAtSpacesAndTabsIntoAtMostTenWords) {
    const struct {
        const char* text;
        int count;
        std::vector<std::string> words;
    } cases[] = {
        {"", 0, {}},
        {"   ", 0, {}},
        {"1", 1, {"1"}},
        {"  2P \t 3  ", 2, {"2P", "3"}},
        {"3\t7", 2, {"3", "7"}},
        {"a\"b c\"", 2, {"a\"b", "c\""}},
        {"1 2 3 4 5 6 7 8 9 10 11 12", 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const auto& c : cases) {
        CommandLineWords words = SplitCommandLine(c.text);
        EXPECT_EQ(words.count, c.count) << c.text;
        // Word is 1-based, and every number up to kMaxWords that lies beyond the count reads as
        // empty.
        for (int n = 1; n <= CommandLineWords::kMaxWords; ++n) {
            std::string expected = n <= static_cast<int>(c.words.size()) ? c.words[n - 1] : "";
            EXPECT_EQ(words.Word(n), expected) << c.text << " word " << n;
        }
    }
}

} // namespace
} // namespace brook

namespace brook {
namespace {

// Values from the registry and the command line reach a terminal: nothing in them may act on
// it.
TEST(ConfigReport, ShowsControlCharactersAndBrokenTextAsCodes) {
    // ESC and the stray byte 0xFF come out as \x codes, and CR comes out as \x0D. The valid
    // two-byte UTF-8 sequence after them is kept as it is.
    const StartUpConfig config{.gLaunchMode = "P\r", .gAppFolder = "C:\\Pool\x1b[2J\xff\xc3\xa9"};
    std::string report = ConfigReport(config, OperatorChoices{});
    EXPECT_NE(report.find("gAppFolder=C:\\Pool\\x1B[2J\\xFF\xc3\xa9\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("gLaunchMode=P\\x0D\n"), std::string::npos) << report;
}

} // namespace
} // namespace brook
