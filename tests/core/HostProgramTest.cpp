/*
 * Checks how HostProgram builds the command lines that start the host programs, and the window
 * state each start uses, as recorded by a test starter in call order.
 */
#include "core/HostProgram.h"

#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "support/RecordingProgramStarter.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// Scanner kinds 1 and 2 both give the Runnel host; 6 gives Freshet.
TEST(HostProgram, ScanCommandNamesTheHostOfTheKind) {
    EXPECT_EQ(HostProgram::RunnelScanCommand("C:\\app"), "C:\\app\\Runnel.exe CLDR");
    EXPECT_EQ(HostProgram::ScanCommandFor("C:\\app", 2), "C:\\app\\Runnel.exe CLDR");
    EXPECT_EQ(HostProgram::ScanCommandFor("C:\\app", 1), "C:\\app\\Runnel.exe CLDR");
    EXPECT_EQ(HostProgram::ScanCommandFor("C:\\app", 6), "C:\\app\\Freshet.exe CLDR");
}

// Only 1 to 4 pass through, as -w1 to -w4; 0, negatives and anything above 4 give -w5.
TEST(HostProgram, WarmUpArgumentCountsOneToFour) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "-w5"}, {1, "-w1"}, {3, "-w3"}, {4, "-w4"}, {5, "-w5"}, {20, "-w5"}, {-1, "-w5"}};
    for (auto [cycles, argument] : cases) {
        EXPECT_EQ(HostProgram::WarmUpArgument(cycles), argument) << cycles;
    }
}

// StartScan uses the operator's scan command and the warm-up adds its argument after a space. The
// bar-code scan runs hidden, and the end of mode one and the relaunch both add -e, the relaunch
// minimized.
TEST(HostProgram, EveryStartHasItsCommandLineAndWindowState) {
    StartUpConfig config{.gScanner = 1, .gScannerModel = 1, .gAppFolder = "C:\\app"};
    OperatorChoices choices{.gScanCommand = "C:\\app\\Runnel.exe CLDR"};
    test::RecordingProgramStarter programs;
    HostProgram host(config, choices, programs);
    host.StartScan();
    host.StartWarmUp("-w3");
    host.StartBarCodeScan();
    host.StartEndOfModeOne();
    host.RelaunchHost();
    const std::vector<std::pair<std::string, WindowState>> expected = {
        {"C:\\app\\Runnel.exe CLDR", WindowState::NormalFocus},
        {"C:\\app\\Runnel.exe CLDR -w3", WindowState::NormalFocus},
        {"C:\\app\\Runnel.exe CLDR", WindowState::Hide},
        {"C:\\app\\Runnel.exe CLDR -e", WindowState::NormalFocus},
        {"C:\\app\\Runnel.exe CLDR -e", WindowState::MinimizedFocus},
    };
    // Asserted first so the indexed loop below never reads past the recorded starts.
    ASSERT_EQ(programs.Starts().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(programs.Starts()[i].commandLine, expected[i].first) << i;
        EXPECT_EQ(programs.Starts()[i].state, expected[i].second) << i;
    }
}

// Only scanner 1 with model 1 and the scanner attached returns to Runnel with -e; every other case
// here starts Freshet.exe with no argument.
TEST(HostProgram, TheRunnelHostIsReturnedToOnlyInModeOneWithTheScannerAttached) {
    const struct {
        std::int16_t scanner;
        std::int16_t model;
        bool notAttached;
        const char* expected;
    } cases[] = {
        {1, 1, false, "C:\\app\\Runnel.exe CLDR -e"}, {1, 1, true, "C:\\app\\Freshet.exe"},
        {2, 2, false, "C:\\app\\Freshet.exe"},        {6, 2, false, "C:\\app\\Freshet.exe"},
        {0, 0, false, "C:\\app\\Freshet.exe"},
    };
    for (const auto& c : cases) {
        StartUpConfig config;
        config.gAppFolder = "C:\\app";
        config.gScanner = c.scanner;
        config.gScannerModel = c.model;
        config.gScannerNotAttached = c.notAttached;
        EXPECT_EQ(HostProgram::ReturnCommandLine(config), c.expected) << c.scanner;
    }
}

} // namespace
} // namespace brook
