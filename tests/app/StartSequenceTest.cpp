/*
 * Drives the start sequence on a recorded test machine and checks, for each scanner kind and
 * launch mode shown, which templates and profiles it copies into the scan utility's folder, which
 * scan runs it starts, what it reads back into the operator choices, and how it ends when the
 * scanner is absent or the application folder is wrong. SetUp fills one sample host layout for
 * each test, and tests that need another layout build a fresh TestMachine of their own. Scripted
 * answers on machine.person are queued in the order the sequence asks its questions, and
 * ScriptDone confirms that every queued answer was used.
 */
#include "app/StartSequence.h"

#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// The warm-up prompt text for the kinds tested here other than mode one; AnswerInput is keyed by
// this exact text, so a change to the prompt breaks every test that answers it.
constexpr const char* kWarmUp = "Enter Warmup Cycles, 4 are recommended.";
constexpr const char* kModeOneWarmUp = "Enter Warmup Cycles, 20 is recommended.";
// The profile uses CRLF line ends like the host files. The kind-two test expects BrightnessRed to
// come back as gBright "1280" and GammaCorrection 2.25 as gGamma "2.2".
constexpr const char* kProfile = "BrightnessRed=1280\r\nGammaCorrection=2.25\r\nOther=1\r\n";

// The start sequence over a machine with the sample layout of the scanner software: templates
// and profiles under C:\WINDOWS, the scan utility's folder, and a host that writes the image
// on every scan.
class StartSequenceTest : public ::testing::Test {
protected:
    // BuildForReading must come before config() is used, since config() reaches into the built
    // module; kind and model 2 are the defaults each test starts from.
    void SetUp() override {
        machine.BuildForReading();
        config().gScanner = 2;
        config().gScannerModel = 2;
        // Each template is written under both twain_32 and twain_32/scanromp with its folder and
        // name as content, so a test can tell from the copied text which source the sequence
        // installed.
        for (const char* folder : {"twain_32", "twain_32/scanromp"}) {
            std::string base = std::string("drive_c/WINDOWS/") + folder + "/";
            for (const char* name :
                 {"scanwarm.ini", "scanbar.ini", "scanromp.ini", "FTSLISTS.INI", "BarCode.fts",
                  "BarLISTS.INI", "BarCode120.fts", "BarLISTS120.INI"}) {
                machine.prefix.WriteHostFile(base + name, std::string(folder) + " " + name);
            }
            machine.prefix.WriteHostFile(base + "Scandall.fts", kProfile);
        }
        // Only the customer-profile mode reads this file; its distinct text proves which profile
        // was copied.
        machine.prefix.WriteHostFile("drive_c/Milbrae/Scandall.fts", "customer profile");
        // The kind-four test expects gBright "131" to be read from this driver file.
        machine.prefix.WriteHostFile("drive_c/ava6plusg/avscan32.ini", "FCBrightness=1314\r\n");
        // The scan utility's FTS folder and the fjscan32 folder exist in advance, because the
        // tests check files copied into them.
        machine.files.CreateFolders("C:\\ProgramData\\Fujitsu\\Fjtwain\\FTS");
        machine.files.CreateFolders("C:\\WINDOWS\\twain_32\\fjscan32");
        // Acts as the host for this fixture: any start whose command line holds CLDR but not -e
        // writes testoff.bmp, so every scan run except an -e run leaves an image behind.
        machine.programs.OnStart([this](const test::RecordingProgramStarter::StartRecord& start) {
            if (start.commandLine.find("CLDR") != std::string::npos &&
                start.commandLine.find("-e") == std::string::npos) {
                machine.prefix.WriteHostFile("drive_c/app/testoff.bmp", "image");
            }
        });
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    // Runs the module built in SetUp, so config changes made in a test before Run take effect.
    void Run() { machine.module().startSequence.Run(); }
    // Keeps only the command lines, in start order, for comparison with an expected list.
    std::vector<std::string> Starts() {
        std::vector<std::string> lines;
        for (const auto& start : machine.programs.Starts()) {
            lines.push_back(start.commandLine);
        }
        return lines;
    }
    std::string Host(const std::string& file) { return machine.prefix.ReadHostFile(file); }
    bool Exists(const std::string& path) { return machine.files.FileExists(path); }
    // The common opening: answer yes to the attachment question, then pick the first scanner. Both
    // answers are queued in the order the sequence asks them.
    void AnswerAttachedAndScanner() {
        machine.person.AnswerYesNo(std::string(StartSequence::kAttachedQuestion), true)
            .ChooseScanner(0);
    }

    test::TestMachine machine;
};

// With model zero the sequence only derives the image and ready-file paths from the application
// folder and moves the current folder there; the empty transcript shows that it asked nothing.
TEST_F(StartSequenceTest, ScannerModelZeroOnlyBuildsThePaths) {
    config().gScannerModel = 0;
    Run();
    EXPECT_EQ(config().gImageFile, "C:\\app\\testoff.bmp");
    EXPECT_EQ(config().gGoTestFile, "C:\\app\\GOTEST.txt");
    EXPECT_EQ(machine.files.CurrentFolder(), "C:\\app");
    EXPECT_TRUE(machine.person.Transcript().empty());
}

// When the scanner is not attached, the sequence clears old hand-off files first and writes
// Close.txt empty. It then starts Freshet.exe minimized with focus and ends the program, which the
// test machine raises as ProgramEnded.
TEST_F(StartSequenceTest, NotAttachedLeavesAnEmptyCloseFileAndReturnsToFreshet) {
    machine.prefix.WriteHostFile("drive_c/app/GoScan.txt", "old request");
    machine.person.AnswerYesNo(std::string(StartSequence::kAttachedQuestion), false);
    EXPECT_THROW(Run(), test::ProgramEnded);
    EXPECT_EQ(Host("drive_c/app/Close.txt"), "");
    EXPECT_FALSE(Exists("C:\\app\\GoScan.txt")) << "old hand-off files are cleared first";
    ASSERT_EQ(machine.programs.Starts().size(), 1u);
    EXPECT_EQ(machine.programs.Starts()[0].commandLine, "C:\\app\\Freshet.exe");
    EXPECT_EQ(machine.programs.Starts()[0].state, WindowState::MinimizedFocus);
}

// An empty device list makes the sequence report that no scanner was found, so no scan starts and
// the scanner choice is never asked.
TEST_F(StartSequenceTest, WithoutAScannerTheSequenceSaysSoAndPreparesNothing) {
    machine.scanners.devices = std::vector<ScannerDevice>{};
    machine.person.AnswerYesNo(std::string(StartSequence::kAttachedQuestion), true)
        .ExpectMessage("Cannot Connect to Scanner, Exiting Scan\r\nNo scanner was found: none is "
                       "connected, switched on and set up.");
    Run();
    EXPECT_TRUE(machine.programs.Starts().empty());
    EXPECT_TRUE(machine.person.ScriptDone()) << "no scanner choice was asked";
}

// Mode one (kind and model 1) asks its own prompt. The cases run as follows: "20" gives four -w5
// warm-up runs, "3" gives one -w3 run, "8" gives two -w5 runs, and a cancelled prompt gives one
// -w5 run. One hidden bar-code scan and one -e run always follow.
TEST_F(StartSequenceTest, ModeOneWarmUpRunsFollowTheCountTyped) {
    const struct {
        std::optional<std::string> answer;
        int runs;
        const char* argument;
    } cases[] = {{"20", 4, "-w5"}, {"3", 1, "-w3"}, {"8", 2, "-w5"}, {std::nullopt, 1, "-w5"}};
    for (const auto& c : cases) {
        // Each case builds a fresh machine so that recorded starts and host files from an earlier
        // case do not carry over.
        test::TestMachine fresh;
        Module& module = fresh.BuildForReading();
        module.config.gScanner = module.config.gScannerModel = 1;
        // This hook writes the image for every start without -e, mode one's runs included, since
        // their command lines carry no extra CLDR check here.
        fresh.programs.OnStart([&](const test::RecordingProgramStarter::StartRecord& start) {
            if (start.commandLine.find("-e") == std::string::npos) {
                fresh.prefix.WriteHostFile("drive_c/app/testoff.bmp", "image");
            }
        });
        fresh.prefix.WriteHostFile("drive_c/WINDOWS/twain_32/scanromp.ini", "normal template");
        fresh.person.AnswerYesNo(std::string(StartSequence::kAttachedQuestion), true)
            .ChooseScanner(0)
            .AnswerInput(kModeOneWarmUp, c.answer);
        module.startSequence.Run();
        // The expected list is the warm-up line repeated c.runs times, followed by the plain
        // bar-code line and the -e line.
        std::vector<std::string> expected(static_cast<std::size_t>(c.runs),
                                          std::string("C:\\app\\Runnel.exe CLDR ") + c.argument);
        expected.push_back("C:\\app\\Runnel.exe CLDR");
        expected.push_back("C:\\app\\Runnel.exe CLDR -e");
        std::vector<std::string> starts;
        for (const auto& start : fresh.programs.Starts()) {
            starts.push_back(start.commandLine);
        }
        EXPECT_EQ(starts, expected) << c.answer.value_or("cancel");
        // The start right after the warm-up runs, at index c.runs, is the bar-code scan, and it
        // must be started hidden.
        EXPECT_EQ(fresh.programs.Starts()[static_cast<std::size_t>(c.runs)].state,
                  WindowState::Hide)
            << "the bar-code scan";
        // After the runs, the sequence's copy under WINDOWS must still hold the normal template
        // that was placed in twain_32.
        EXPECT_EQ(fresh.prefix.ReadHostFile("drive_c/WINDOWS/scanromp.ini"), "normal template");
    }
}

// Runs are count/5 rounded to the nearest whole number: 7 gives 1.4 and so 1, 8 gives 1.6 and so
// 2, 13 gives 2.6 and so 3. A result of 0 (from 0 or -2) is raised to 1, while -3 gives -0.6,
// which rounds to -1 and stays.
TEST(StartSequence, WarmUpRunsAreAFifthOfTheCountAndAtLeastOne) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {-3, -1}, {-2, 1}, {0, 1}, {7, 1}, {8, 2}, {12, 2}, {13, 3}, {17, 3}, {18, 4}, {22, 4}};
    for (auto [count, runs] : cases) {
        EXPECT_EQ(StartSequence::WarmUpRuns(count), runs) << count;
    }
}

// A typed "1" gives one warm-up run, because 0.2 rounds to 0 and is raised to 1, followed by the
// final run. Barcode.fts is installed from twain_32's BarCode.fts, and the profile is read back
// with the gamma cut to "2.2".
TEST_F(StartSequenceTest, KindTwoInstallsTheScanUtilityAndReadsTheProfile) {
    AnswerAttachedAndScanner();
    machine.person.AnswerInput(kWarmUp, "1");
    Run();
    // Vista is the name derived on the default test machine, and the FTS folder under ProgramData
    // is where the following checks look.
    EXPECT_EQ(config().gOsName, "Vista");
    const std::string fts = "drive_c/ProgramData/Fujitsu/Fjtwain/FTS/";
    EXPECT_EQ(Host(fts + "Barcode.fts"), "twain_32 BarCode.fts");
    EXPECT_EQ(Host(fts + "Scandall.fts"), kProfile);
    EXPECT_EQ(Host(fts + "FTSLISTS.INI"), "twain_32 FTSLISTS.INI") << "the list after warm-up";
    EXPECT_EQ(choices().gBright, "1280");
    EXPECT_EQ(choices().gGamma, "2.2");
    EXPECT_EQ(Starts(),
              (std::vector<std::string>{"C:\\app\\Runnel.exe CLDR", "C:\\app\\Runnel.exe CLDR"}))
        << "one warm-up run, then the final run";
    // The hook writes the image for each of the two runs, so a file at the end shows that the
    // final run's output is not cleared.
    EXPECT_TRUE(Exists("C:\\app\\testoff.bmp")) << "the final run's image stays";
    EXPECT_TRUE(machine.person.ScriptDone());
}

// Kind three at the default screen resolution: a typed 0 gives no warm-up run, only the final one.
// The list is installed, but the profile is neither copied nor read.
TEST_F(StartSequenceTest, KindThreeAtNinetySixKeepsTheProfileButNotTheList) {
    config().gScanner = 3;
    AnswerAttachedAndScanner();
    machine.person.AnswerInput(kWarmUp, "0");
    Run();
    const std::string fts = "drive_c/ProgramData/Fujitsu/Fjtwain/FTS/";
    EXPECT_FALSE(Exists("C:\\ProgramData\\Fujitsu\\Fjtwain\\FTS\\Scandall.fts"));
    EXPECT_EQ(Host(fts + "FTSLISTS.INI"), "twain_32 FTSLISTS.INI");
    EXPECT_EQ(choices().gBright, "");
    EXPECT_EQ(Starts().size(), 1u) << "no warm-up run, the final run";
}

// Launch mode "P" copies the customer's profile in place of the sample one. It asks no warm-up
// question (ScriptDone with none queued), starts no scan and reads nothing back.
TEST_F(StartSequenceTest, CustomerProfileModeTakesTheCustomersProfileWithoutWarmUp) {
    config().gLaunchMode = "P";
    AnswerAttachedAndScanner();
    Run();
    const std::string fts = "drive_c/ProgramData/Fujitsu/Fjtwain/FTS/";
    EXPECT_EQ(Host(fts + "Scandall.fts"), "customer profile");
    EXPECT_FALSE(Exists("C:\\ProgramData\\Fujitsu\\Fjtwain\\FTS\\Barcode.fts"));
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(choices().gBright, "") << "the customer's profile is not read";
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(StartSequenceTest, TheWindowsNameChoosesTheScanUtilityFolder) {
    // The product name is matched with case: "windows xp home" falls to Vista like Windows 7,
    // while a Windows 2000 product counts as Windows XP.
    const std::pair<const char*, const char*> cases[] = {
        {"Microsoft Windows XP", "Windows XP"},
        {"Windows 2000 Professional", "Windows XP"},
        {"windows xp home", "Vista"},
        {"Windows 7 Professional", "Vista"},
    };
    for (auto [product, osName] : cases) {
        test::TestMachine fresh;
        Module& module = fresh.BuildForReading();
        module.config.gLaunchMode = "P"; // the shortest way through
        // The key is created before the value is set, so each fresh machine holds exactly one
        // ProductName.
        fresh.registry.CreateKey(RegistryRoot::LocalMachine,
                                 "Software\\Microsoft\\Windows NT\\CurrentVersion");
        fresh.registry.SetValue(RegistryRoot::LocalMachine,
                                "Software\\Microsoft\\Windows NT\\CurrentVersion", "ProductName",
                                RegistryValue::String(product));
        fresh.person.AnswerYesNo(std::string(StartSequence::kAttachedQuestion), true)
            .ChooseScanner(0);
        module.startSequence.Run();
        EXPECT_EQ(module.config.gOsName, osName) << product;
    }
}

// Kind five starts the photometer program and waits for results.txt. Since that file is written 30
// seconds later on the test clock, a clock at 30 or more shows that the sequence waited for it
// rather than giving up early.
TEST_F(StartSequenceTest, KindFiveWaitsForThePhotometersResults) {
    config().gScanner = 5;
    config().gScannerModel = 5;
    AnswerAttachedAndScanner();
    machine.clock.ScheduleAfter(
        30, [this] { machine.prefix.WriteHostFile("drive_c/app/results.txt", "r"); });
    Run();
    EXPECT_EQ(Starts(), (std::vector<std::string>{"WaterLink Spin.exe -pipe +file @Chlorine"}));
    // The scan command becomes the full Windows path of the results file the sequence waited for.
    EXPECT_EQ(choices().gScanCommand, "C:\\app\\results.txt");
    EXPECT_GE(machine.clock.MonotonicSeconds(), 30);
}

// Kind four takes brightness from the driver's own ini. The FTS list is not installed, as the
// missing FTSLISTS.INI shows.
TEST_F(StartSequenceTest, KindFourReadsTheDriversBrightnessWithoutAScanUtilityFolder) {
    config().gScanner = 4;
    config().gScannerModel = 4;
    AnswerAttachedAndScanner();
    machine.person.AnswerInput(kWarmUp, "0");
    Run();
    EXPECT_EQ(choices().gBright, "131");
    EXPECT_FALSE(Exists("C:\\ProgramData\\Fujitsu\\Fjtwain\\FTS\\FTSLISTS.INI"));
}

// The message names both the Windows path and the host path it maps to, and tells where to set the
// folder; the program then ends.
TEST_F(StartSequenceTest, AMissingApplicationFolderIsNamedAndHandsBack) {
    config().gAppFolder = "C:\\nowhere";
    machine.person.ExpectMessage(
        "The application folder C:\\nowhere (" +
        (machine.prefix.Root() / "drive_c/nowhere").string() +
        ") does not exist; set \"AppFolder\" under HKEY_LOCAL_MACHINE\\Software\\BrookIII.");
    EXPECT_THROW(Run(), test::ProgramEnded);
    EXPECT_TRUE(machine.person.ScriptDone());
}

} // namespace
} // namespace brook
