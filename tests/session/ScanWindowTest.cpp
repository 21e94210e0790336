/*
 * Exercises ScanWindow and the parts it owns: the position bars, the pad line and the brightness
 * box. Each test uses a module built for reading with calibration on, so loading the window opens
 * it without starting a cycle. Handlers are called directly. Their effects are checked in the form
 * fields, the settings store, host files, started programs and the scripted person's transcript.
 * BrightnessTest adds scanner profile files and checks how a typed brightness rewrites them.
 */
#include "session/ScanWindow.h"

#include "session/BrightnessBox.h"
#include "session/ManualPadLine.h"
#include "session/PositionBars.h"
#include "session/TestCycle.h"
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"
#include "support/TrayBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace brook {
namespace {

class ScanWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.BuildForReading();
        choices().gCalibrate = true; // the window opens for the operator; no cycle starts
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    Form1& form() { return machine.module().form; }
    ScanWindow& window() { return machine.module().mainWindow; }
    // Store writes to the same section the window reads. Stored returns - for a missing key, so a
    // test can tell an unwritten key from a written one.
    void Store(const char* key, const char* value) {
        machine.module().settings.SaveSetting("Brook III Module", "Settings", key, value);
    }
    std::string Stored(const char* key) {
        return machine.module().settings.GetSetting("Brook III Module", "Settings", key, "-");
    }

    test::TestMachine machine;
};

// The load puts the stored settings on the bars and their text fields. It shows the manual pad
// button because LegacyPadFind is False, copies gBright into Text12 and sets the record's strip
// name.
TEST_F(ScanWindowTest, InCalibrationModeTheLoadOpensTheWindowWithTheStoredSettings) {
    Store("LR", "150");
    Store("BLKADJ", "120");
    Store("LegacyPadFind", "False");
    choices().gBright = "128";
    window().Form_Load();
    EXPECT_EQ(form().HScroll1[0], 150);
    EXPECT_EQ(form().Text3[0], "150");
    EXPECT_EQ(Stored("LR"), "150");
    EXPECT_EQ(form().BlackAdjustment(), "120");
    EXPECT_EQ(form().Text12, "128");
    EXPECT_TRUE(form().ManualPadButton.visible);
    EXPECT_FALSE(form().LegacyPad);
    EXPECT_TRUE(form().Restore.visible);
    EXPECT_TRUE(choices().gBarCodeOK);
    EXPECT_EQ(record().gStripName, "Aquachek Silver 7");
    EXPECT_FALSE(machine.files.FileExists("C:\\app\\GOTEST.txt")) << "no test was started";
}

// A deviation kept on purpose (docs/deviations.md): the design reads BLKADJ only after the
// hidden cycle returns, so its readings would use the initial "100" and store it over the
// operator's setting.
TEST_F(ScanWindowTest, DeviationTheHiddenCycleReadsWithTheStoredBlackAdjustmentNotTheInitial100) {
    // With calibration off, the load runs the hidden cycle. At 10 simulated seconds the black
    // adjustment is sampled. At 20 the Close.txt file ends the cycle, which surfaces as
    // ProgramEnded.
    Store("BLKADJ", "120");
    choices().gCalibrate = false;
    std::string duringTheCycle;
    machine.clock.ScheduleAfter(
        10, [this, &duringTheCycle] { duringTheCycle = form().BlackAdjustment(); });
    machine.clock.ScheduleAfter(
        20, [this] { machine.prefix.WriteHostFile("drive_c/app/Close.txt", ""); });
    EXPECT_THROW(window().Form_Load(), test::ProgramEnded);
    EXPECT_EQ(duringTheCycle, "120") << "read while the cycle waited for requests";
    EXPECT_EQ(Stored("BLKADJ"), "120");
}

// Each setter stores its key and echoes the value into its text field at once, clamped to the
// bar's range. LR2 999 becomes 200 and UD 2 becomes 5.
TEST_F(ScanWindowTest, MovingAPositionBarStoresItsValueAtOnceKeptInTheBarsRange) {
    window().Form_Load();
    struct Case {
        std::function<void()> move;
        const char* key;
        std::string stored;
        std::function<std::string()> echo;
    };
    const std::vector<Case> cases = {
        {[&] { window().Bars().SetHScroll1(0, 120); }, "LR", "120",
         [&] {
             return form().Text3[0];
         }},
        {[&] { window().Bars().SetHScroll1(1, 999); }, "LR2", "200",
         [&] {
             return form().Text3[1];
         }},
        {[&] { window().Bars().SetHScroll2(250); }, "LR3", "250",
         [&] {
             return form().Text8;
         }},
        {[&] { window().Bars().SetVScroll1(0, 2); }, "UD", "5",
         [&] {
             return form().Text4[0];
         }},
        {[&] { window().Bars().SetVScroll1(1, 12); }, "UD2", "12",
         [&] {
             return form().Text4[1];
         }},
    };
    for (const Case& c : cases) {
        c.move();
        EXPECT_EQ(Stored(c.key), c.stored) << c.key;
        EXPECT_EQ(c.echo(), c.stored) << c.key;
    }
    EXPECT_EQ(form().RightStripX, 120);
    EXPECT_EQ(form().LeftStripX, 200);
    EXPECT_EQ(form().AltStripX, 250);
    EXPECT_EQ(form().PadFocus, 5);
    EXPECT_EQ(form().PadTargetSize, 12);
}

// The BC keys are parsed and clamped. Text that does not parse gives 0, BC is capped at 100 and
// BC1 at 255, -4 becomes 0 and 99.5 becomes 100. The clamped values are stored back, and BC1 is
// echoed in Text7.
TEST_F(ScanWindowTest, BarCodeSettingsComeBackFromTheStoreKeptInTheirRange) {
    const struct {
        const char* bc;
        const char* bc1;
        std::int16_t bar2;
        std::int16_t bar3;
    } cases[] = {{"30", "200", 30, 200},
                 {"abc", "x1", 0, 0},
                 {"150", "300", 100, 255},
                 {"-4", "99.5", 0, 100}};
    for (const auto& c : cases) {
        Store("BC", c.bc);
        Store("BC1", c.bc1);
        window().barcode1_Click();
        EXPECT_EQ(form().VScroll2, c.bar2) << c.bc;
        EXPECT_EQ(form().VScroll3, c.bar3) << c.bc1;
        EXPECT_EQ(form().Text7, std::to_string(c.bar3));
        EXPECT_EQ(Stored("BC"), std::to_string(c.bar2));
        EXPECT_EQ(Stored("BC1"), std::to_string(c.bar3));
    }
}

// A key is written only when its bar's value actually changes.
TEST_F(ScanWindowTest, AnUnchangedBarCodeSettingIsNotStoredAgain) {
    window().barcode1_Click();
    EXPECT_EQ(Stored("BC"), "25") << "the default, stored as the bar moved from 5";
    EXPECT_EQ(Stored("BC1"), "-") << "190 is where the bar already stands";
}

// Label3[0] is blanked whenever the screen is under 8800 twips and a launch mode is set. NewScan
// is placed only at 96 DPI (280) or 120 DPI (370); at 144 DPI it stays at -1.
TEST_F(ScanWindowTest, TheCompactLayoutIsForSmallScreensInCustomerProfileMode) {
    const struct {
        int heightTwips;
        const char* launchMode;
        std::int16_t dpi;
        int left;
    } cases[] = {{8799, "P", 96, 280},
                 {8799, "p", 120, 370},
                 {8800, "P", 96, -1},
                 {8799, "", 96, -1},
                 {8799, "P", 144, -1}};
    for (const auto& c : cases) {
        // Each case builds its own Machine over a fixed screen of the given height. It shares the
        // fresh test machine's prefix, clock and scanners.
        test::TestMachine fresh;
        FixedScreen screen(15360, c.heightTwips);
        Machine small(fresh.prefix.GetPrefix(), Registry::Mode::Live,
                      {.clock = &fresh.clock, .screen = &screen, .scanners = &fresh.scanners});
        Module module(small, fresh.person);
        module.choices.gCalibrate = true;
        module.config.gLaunchMode = c.launchMode;
        module.config.gDPI = c.dpi;
        module.form.Label3[0] = "Free Chlorine";
        module.mainWindow.barcode1_Click();
        EXPECT_EQ(module.form.NewScan.left, c.left) << c.heightTwips << c.launchMode << c.dpi;
        bool compact = c.heightTwips < 8800 && !std::string(c.launchMode).empty();
        EXPECT_EQ(module.form.Label3[0].empty(), compact) << c.heightTwips << c.launchMode;
        if (c.left > 0) {
            EXPECT_EQ(module.form.Restore.top, 420);
            EXPECT_EQ(module.form.Restore.width, 140);
            EXPECT_EQ(module.form.GoTest.fontName, "Arial, 10,Bold");
        }
    }
}

// Restore_Click writes Done to the close file, clears gChartEdited without saving, and ends the
// program once.
TEST_F(ScanWindowTest, CloseWritesDoneAndHandsBackWithoutSavingEdits) {
    config().gCloseFile = "C:\\app\\Close.txt";
    choices().gChartEdited = true;
    EXPECT_THROW(window().Restore_Click(), test::ProgramEnded);
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/app/Close.txt"), "Done\r\n");
    EXPECT_FALSE(choices().gChartEdited);
    EXPECT_EQ(machine.exit.ends, 1);
}

// A folder at the close file's path makes the write fail. The failure is reported with the path,
// and the program still ends once.
TEST_F(ScanWindowTest, ACloseFileThatCannotBeWrittenIsSaidAndTheModuleStillHandsBack) {
    config().gCloseFile = "C:\\app\\Close.txt";
    machine.files.CreateFolders("C:\\app\\Close.txt"); // the disk refuses the file
    machine.person.ExpectMessage("The host could not be told that the module closed: \"Done\" "
                                 "could not be written to C:\\app\\Close.txt.");
    EXPECT_THROW(window().Restore_Click(), test::ProgramEnded);
    EXPECT_EQ(machine.exit.ends, 1);
    EXPECT_TRUE(machine.person.ScriptDone());
}

// The callback runs while the approved-strips window is open. It sees gBarCodeOK false and the
// grid loaded from the one catalogue row.
TEST_F(ScanWindowTest, StripsClearsTheBarCodeCheckWhileTheWindowIsOpen) {
    test::CatalogueBuilder()
        .Add({.strip = "Biguanide 4-Way", .stripId = "3"})
        .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    bool whileOpen = true;
    std::size_t rows = 0;
    machine.person.InApprovedStrips([&](Teststrips& strips) {
        whileOpen = choices().gBarCodeOK;
        rows = strips.rows.size();
    });
    window().Strips1_Click();
    EXPECT_FALSE(whileOpen);
    EXPECT_EQ(rows, 1u) << "the window loaded its grid";
    EXPECT_TRUE(choices().gBarCodeOK);
    EXPECT_TRUE(machine.person.ScriptDone());
}

// Recalculation asks whether the colours were adjusted by hand. Yes keeps the typed red of 10 for
// pad 0, and no replaces it from the scanned tray. Either way calibration stays on and no second
// pass is flagged.
TEST_F(ScanWindowTest, RecalculateKeepsTheTypedColoursOnlyWhenTheOperatorSaysSo) {
    test::CatalogueBuilder()
        .Add({.strip = "Biguanide 4-Way", .padCount = 4, .stripId = "3", .formula = "R UG UR UGRU"})
        .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    test::TrayBuilder()
        .RightStrip(test::TrayBuilder::PlainFourPads(),
                    test::PadColours(4, test::Colour(120, 60, 120)))
        .WriteBmp(machine.prefix.Root() / "drive_c/app/testoff.bmp");
    choices().gSanitizer = 3;
    for (bool manual : {true, false}) {
        // Typed again each round, so the no answer is tested against the same value.
        form().PadColour(0, Form1::Channel::Red) = "10";
        machine.person.AnswerYesNo("Manual color adjustment? ", manual);
        window().Adjust0_Click();
        EXPECT_EQ(form().PadColour(0, Form1::Channel::Red) == "10", manual) << "manual " << manual;
        EXPECT_TRUE(choices().gCalibrate);
        EXPECT_FALSE(record().gSecondPass);
    }
    EXPECT_TRUE(machine.person.ScriptDone());
}

// Turning legacy off shows the manual pad button and stores False. Turning it back on hides the
// button and stores True.
TEST_F(ScanWindowTest, TheLegacySwitchShowsManualPadSetAndIsStored) {
    window().PadLine().LegacyPad_Click(false);
    EXPECT_TRUE(form().ManualPadButton.visible);
    EXPECT_EQ(Stored("LegacyPadFind"), "False");
    window().PadLine().LegacyPad_Click(true);
    EXPECT_FALSE(form().ManualPadButton.visible);
    EXPECT_EQ(Stored("LegacyPadFind"), "True");
}

// Each ManualPadButton_Click starts the scanner program, and that start writes a grey 220 by 324
// tray. The five cases therefore give five starts.
TEST_F(ScanWindowTest, ManualPadSetTakesOneLeftClickBetweenRowsZeroAnd200) {
    auto tray = machine.prefix.Root() / "drive_c/app/testoff.bmp";
    machine.programs.OnStart([&](const auto&) {
        test::TrayBuilder().Fill(0, 0, 220, 324, test::Colour(200, 200, 200)).WriteBmp(tray);
    });
    // Only a left press (button 1) strictly between rows 0 and 200 is stored, with its fraction
    // kept, as 199.5 shows. Rows 0 and 200 and a right press store nothing.
    const struct {
        int button;
        double y;
        const char* stored;
    } cases[] = {{1, 57, "57"}, {1, 0, "-"}, {1, 200, "-"}, {2, 80, "-"}, {1, 199.5, "199.5"}};
    for (const auto& c : cases) {
        Store("PadLine", "-");
        machine.person.AnswerMsg(std::string(ManualPadLine::kManualPadInstruction), 1);
        window().PadLine().ManualPadButton_Click();
        EXPECT_TRUE(form().ManualPadArmed);
        window().PadLine().Picture1_MouseDown(c.button, 0, 30, c.y);
        EXPECT_EQ(Stored("PadLine"), c.stored) << c.button << " at " << c.y;
        EXPECT_FALSE(form().ManualPadArmed) << "one press ends the armed state";
        // After a stored press, a line of colour 0 spans the picture. A further press without
        // re-arming leaves 57 stored.
        if (std::string(c.stored) == "57") {
            EXPECT_EQ(form().Picture1.Point(20, 57), 0) << "the line is drawn";
            EXPECT_EQ(form().Picture1.Point(form().Picture1.Width() - 1, 57), 0);
            window().PadLine().Picture1_MouseDown(1, 0, 30, 90);
            EXPECT_EQ(Stored("PadLine"), "57") << "a second click without Manual Pad Set";
        }
    }
    EXPECT_EQ(machine.programs.Starts().size(), 5u);
    EXPECT_TRUE(machine.person.ScriptDone());
}

// The operator declines to wait for an image that never arrives. Both the scan and the manual pad
// set then end with error 53 after exactly one started scan, and the armed state is cleared.
TEST_F(ScanWindowTest, AScanTheOperatorStopsWaitingForEndsTheStepWithError53) {
    test::CatalogueBuilder()
        .Add({.strip = "Aquachrome Chlorine 6-Way", .stripId = "1"})
        .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    const struct {
        const char* step;
        std::function<void(ScanWindow&)> click;
    } cases[] = {{"SCAN STRIP",
                  [](ScanWindow& w) {
                      w.NewScan_Click();
                  }},
                 {"Manual Pad Set", [](ScanWindow& w) {
                      w.PadLine().ManualPadButton_Click();
                  }}};
    for (const auto& c : cases) {
        std::size_t startsBefore = machine.programs.Starts().size();
        machine.person.AnswerYesNo(std::string(TestCycle::kNoImageQuestion), false)
            .ExpectMessage(" 53  File not found");
        c.click(window());
        EXPECT_TRUE(machine.person.ScriptDone()) << c.step;
        EXPECT_EQ(machine.programs.Starts().size(), startsBefore + 1)
            << c.step << ": one scan started, no second pass";
        EXPECT_FALSE(form().ManualPadArmed) << c.step;
    }
}

// Sets scanner kind 2 on Windows XP, puts the same profile in three twain folders and adds a
// driver settings file at brightness 100. Gamma and the bar positions are fixed before each test.
class BrightnessTest : public ScanWindowTest {
protected:
    void SetUp() override {
        ScanWindowTest::SetUp();
        config().gScanner = 2;
        config().gOsName = "Windows XP";
        for (const char* folder :
             {"WINDOWS/twain_32/fjscan32", "WINDOWS/twain_32", "WINDOWS/twain_32/scanromp"}) {
            machine.prefix.WriteHostFile(std::string("drive_c/") + folder + "/Scandall.fts",
                                         kProfile);
        }
        machine.prefix.WriteHostFile("drive_c/ava6plusg/avscan32.ini", "FCBrightness=100\r\n");
        form().Gamma = "2.2";
        form().HScroll1 = {77, 40};
        form().HScroll2 = 40;
        form().VScroll1 = {7, 6};
    }
    std::string Profile(const char* folder) {
        return machine.prefix.ReadHostFile(std::string("drive_c/") + folder + "/Scandall.fts");
    }
    // Queues the answer to the brightness prompt; nullopt stands for a cancelled input.
    void Answer(std::optional<std::string> text) {
        machine.person.AnswerInput("Enter New Brightness Number.", std::move(text));
    }
    static constexpr const char* kProfile = "BrightnessRed=100\r\nPalette=-0\r\n";
};

// Both bounds are accepted. Text12 gets the number with a leading space. Each profile has its
// brightness and palette lines rewritten and a blank line appended. The profiles are reset after
// each round.
TEST_F(BrightnessTest, ANumberFrom24To256RewritesTheThreeProfiles) {
    for (const char* answer : {"24", "256"}) {
        Answer(answer);
        machine.person.ExpectMessage("Scanner Control Files are Updated.");
        window().Brightness().Text12_GotFocus();
        EXPECT_EQ(form().Text12, std::string(" ") + answer);
        for (const char* folder :
             {"WINDOWS/twain_32/fjscan32", "WINDOWS/twain_32", "WINDOWS/twain_32/scanromp"}) {
            EXPECT_EQ(Profile(folder),
                      std::string("BrightnessRed=") + answer + "\r\nPalette=-7740400706\r\n\r\n")
                << folder;
        }
        for (const char* folder :
             {"WINDOWS/twain_32/fjscan32", "WINDOWS/twain_32", "WINDOWS/twain_32/scanromp"}) {
            machine.prefix.WriteHostFile(std::string("drive_c/") + folder + "/Scandall.fts",
                                         kProfile);
        }
    }
    EXPECT_TRUE(machine.person.ScriptDone());
}

// 23, 257, 0, text and a cancelled input all leave Text12 as B and the profile unchanged, and no
// message is shown.
TEST_F(BrightnessTest, AnythingElseChangesNothingAndSaysNothing) {
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>("23"), std::optional<std::string>("257"),
          std::optional<std::string>("0"), std::optional<std::string>("bright"),
          std::optional<std::string>()}) {
        Answer(answer);
        window().Brightness().Text12_GotFocus();
        EXPECT_EQ(form().Text12, "B") << answer.value_or("cancel");
        EXPECT_EQ(Profile("WINDOWS/twain_32"), kProfile);
    }
    EXPECT_TRUE(machine.person.ScriptDone());
}

// For kind 4 on Windows XP the success message shows but avscan32.ini is unchanged. Under Vista,
// both avscan32.ini and avload.ini get the new brightness.
TEST_F(BrightnessTest, KindFourRewritesTheDriverSettingsExceptOnWindowsXP) {
    config().gScanner = 4;
    Answer("120");
    machine.person.ExpectMessage("Scanner Control Files are Updated.");
    window().Brightness().Text12_GotFocus();
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/ava6plusg/avscan32.ini"), "FCBrightness=100\r\n")
        << "on Windows XP the message shows, nothing changes";

    config().gOsName = "Vista";
    Answer("120");
    machine.person.ExpectMessage("Scanner Control Files are Updated.");
    window().Brightness().Text12_GotFocus();
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/ava6plusg/avscan32.ini"),
              "FCBrightness=120\r\n\r\n");
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/ava6plusg/avload.ini"),
              "FCBrightness=120\r\n\r\n");
    EXPECT_TRUE(machine.person.ScriptDone());
}

// A removed profile is skipped without error. The remaining profiles are rewritten, and the
// success message still shows.
TEST_F(BrightnessTest, AMissingProfileIsPassedOverAndTheMessageStillShows) {
    std::filesystem::remove(machine.prefix.Root() / "drive_c/WINDOWS/twain_32/Scandall.fts");
    Answer("130");
    machine.person.ExpectMessage("Scanner Control Files are Updated.");
    window().Brightness().Text12_GotFocus();
    EXPECT_NE(Profile("WINDOWS/twain_32/scanromp"), kProfile);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(BrightnessTest, AProfileThatCannotBeWrittenIsNamedAndNothingSaysUpdated) {
    // A profile on a file system that takes no new files (as a full or read-only disk).
    const auto profile = machine.prefix.Root() / "drive_c/WINDOWS/twain_32/Scandall.fts";
    std::filesystem::remove(profile);
    // A link to /proc/version cannot be written. The message names that profile by its Windows
    // path, and the other two are still rewritten.
    std::filesystem::create_symlink("/proc/version", profile);
    Answer("130");
    machine.person.ExpectMessage("Scanner Control Files are NOT all updated; these could not be "
                                 "written: C:\\WINDOWS\\twain_32\\Scandall.fts.");
    window().Brightness().Text12_GotFocus();
    EXPECT_NE(Profile("WINDOWS/twain_32/scanromp"), kProfile) << "the others are written";
    EXPECT_TRUE(machine.person.ScriptDone());
}

// Scanner kind 1 shows no prompt at all, so the transcript stays empty.
TEST_F(BrightnessTest, ScannerKindOneAsksNothing) {
    config().gScanner = 1;
    window().Brightness().Text12_GotFocus();
    EXPECT_TRUE(machine.person.Transcript().empty());
}

} // namespace
} // namespace brook
