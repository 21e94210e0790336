/*
 * Exercises the strip setup, which loads the right strip and an optional left strip from the
 * catalogue into Form1's eight-row grid of test names, formula, adjust values and chart bounds.
 * SetUp fixes the folders, scanner model 2, sanitizer 1, a skipped development timer and wanted
 * borate, and writes the left strip's instruction file into engtxt. Each test writes its catalogue
 * and scripts the operator: the Strip Selection window, the yes/no instructions question and the
 * timer. It then calls LoadStripSetup and checks the form, the reading record and the registry.
 * ReadInstructions is also tested on its own for folder confinement and for its length cut.
 */
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// This is the exact text of left.txt. Tests match both the yes/no prompt and ResultText against
// it, so the file and the expectations must stay equal.
constexpr const char* kInstructions = "Lay the strip in the LEFT channel.\r\nPress Yes.\r\n";

class StripSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.Build();
        config().gAppFolder = config().gWorkFolder = "C:\\app";
        config().gStripDb = "C:\\app\\speedsys\\AllStrips.mdb";
        config().gWinDir = "C:\\WINDOWS";
        config().gScannerModel = 2;
        choices().gSanitizer = 1;
        config().gSkipTimer = true;
        choices().gWantBorate = true;
        machine.prefix.WriteHostFile("drive_c/app/engtxt/left.txt", kInstructions);
    }
    void Catalogue(const test::CatalogueBuilder& builder) {
        builder.WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    Form1& form() { return machine.module().form; }
    // Ignores the returned LookupOutcome. Tests that check a refusal call LoadStripSetup directly
    // to read it.
    void Load() { machine.module().stripSetup.LoadStripSetup(choices().gSanitizer); }
    test::ScriptedOperator& person() { return machine.person; }
    // The operator clicks the first strip of the Strip Selection list and presses OK.
    void ConfirmFirstLeftStrip() {
        // Only queues the choice. It must be called before Load so that it is waiting when the
        // setup opens Strip Selection.
        person().InStripSelection([](Form5& window) {
            window.List1_Click(0);
            window.OK_Click();
        });
    }

    test::TestMachine machine;
};

// Right-channel strip with four pads. Its chart runs from 10 down to 0, which gives the ChartTop
// and ChartBottom values the tests expect.
test::StripRow RightFourPads() {
    return {
        .strip = "Right Four",
        .padCount = 4,
        .formula = "G UR DGRUR UG D",
        .adjust = {"99.9", "9999", "9.99", "99.9"},
        .testName = {"Free Chlorine", "Alkalinity", "pH", "Total Chlorine"},
        .padloc = {test::Chart({{10, .85}, {5, .70}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}})}};
}

// Left-side strip with id 0 whose instruction file is left.txt. The name parameter lets the borate
// and peroxide cases reuse it under other names.
test::StripRow LeftThreePads(const std::string& name = "Left Three") {
    return {.strip = name,
            .padCount = 3,
            .stripId = "0",
            .instruct = "left.txt",
            .formula = "R DG UGRU",
            .side = "L",
            .adjust = {"9999", "9999", "9999"},
            .testName = {"Borate", "Peroxide", "Hardness"}};
}

TEST_F(StripSetupTest, RightAndLeftStripsFillTheGridInOrder) {
    Catalogue(test::CatalogueBuilder().Add(RightFourPads()).Add(LeftThreePads()));
    ConfirmFirstLeftStrip();
    person().AnswerYesNo(kInstructions, true);
    choices().gBarCodeOK = false;
    Load();
    EXPECT_TRUE(person().ScriptDone());
    EXPECT_TRUE(choices().gBarCodeOK) << "a strip found counts as an accepted bar code";
    EXPECT_EQ(form().RightPadCount, 4);
    EXPECT_EQ(form().LeftPadCount, 3);
    // PadCount ends as the left strip's 3 here, but it is the right strip's 4 when no left strip
    // is taken.
    EXPECT_EQ(form().PadCount, 3);
    // The left strip starts right after the right strip's four pads, in row 4 of rows 0 to 7.
    EXPECT_EQ(form().LeftFirstRow, 4);
    // Each pad takes three formula characters. The right strip gives the first 12 of its 15
    // characters and the left strip its 9, so 12 + 9 = 21.
    EXPECT_EQ(form().Formula, "G UR DGRUR UR DG UGRU");
    EXPECT_EQ(form().Formula.size(), 21u);
    const std::array<std::string, 8> names = {
        "Free Chlorine", "Alkalinity", "pH",       "Total Chlorine",
        "Borate",        "Peroxide",   "Hardness", ""};
    for (std::size_t row = 0; row < 8; ++row) {
        EXPECT_EQ(form().TestName[row], names[row]) << row;
    }
    // Entries 7 to 11 read 9999 and entry 12 is empty, while entry 2 keeps the right strip's third
    // adjust value.
    for (std::size_t entry = 7; entry <= 11; ++entry) {
        EXPECT_EQ(form().AdjustVal[entry], "9999") << entry;
    }
    EXPECT_EQ(form().AdjustVal[12], "");
    EXPECT_EQ(form().AdjustVal[2], "9.99");
    // All seven pad rows, the left strip's rows included, show the right strip's chart bounds of
    // 10 and 0. The unused eighth row stays empty.
    for (std::size_t row = 0; row < 7; ++row) {
        EXPECT_EQ(form().ChartTop[row], "10") << row;
        EXPECT_EQ(form().ChartBottom[row], "0") << row;
    }
    EXPECT_EQ(form().ChartTop[7], "");
    // The record keeps the right strip's name, while the form's StripName shows the last strip
    // loaded.
    EXPECT_EQ(record().gStripPhase, 2);
    EXPECT_EQ(record().gStripName, "Right Four");
    EXPECT_EQ(form().StripName, "Left Three");
    EXPECT_EQ(form().Label4, "Right Channel - Right Four");
    EXPECT_EQ(form().Label5, "Left Channel - Left Three");
    EXPECT_EQ(form().ResultText, kInstructions);
    EXPECT_EQ(record().gSetupDone, 1);
    EXPECT_EQ(record().gStripDelay, 30);
    // With scanner model 2, the setup points the current user's TWAIN default source at that
    // model's data source under the Windows folder.
    EXPECT_EQ(machine.registry.Query(RegistryRoot::CurrentUser,
                                     "Software\\Microsoft\\Windows NT\\CurrentVersion\\TWAIN",
                                     "Default Source"),
              RegistryValue::String("C:\\WINDOWS\\twain_32\\fjscan32\\fjtw6400.ds"));
}

// Every case uses a 13-pad formula so that only the pad count can fail. The first four cases break
// the 1-to-6 rule on the right strip. The last passes that rule, but 6 + 3 = 9 rows overflow the
// grid of 8.
TEST_F(StripSetupTest, APadCountOutsideOneToSixOrBeyondTheGridIsRefused) {
    struct Case {
        int right;
        int left;
        std::string said;
    };
    const Case cases[] = {
        {0, 3, "strip \"Right Four\", field PADCOUNT: it is 0, where 1 to 6 is needed."},
        {-1, 3, "strip \"Right Four\", field PADCOUNT: it is -1, where 1 to 6 is needed."},
        {7, 3, "strip \"Right Four\", field PADCOUNT: it is 7, where 1 to 6 is needed."},
        {13, 3, "strip \"Right Four\", field PADCOUNT: it is 13, where 1 to 6 is needed."},
        {6, 3,
         "strip \"Left Three\", field PADCOUNT: with the right strip's 6 pads that makes 9, "
         "more than the 8 rows of the results."},
    };
    for (const Case& c : cases) {
        test::StripRow right = RightFourPads();
        right.padCount = c.right;
        right.formula = "G UG UG UG UG UG UG UG UG UG UG UG UG U";
        test::StripRow left = LeftThreePads();
        left.padCount = c.left;
        Catalogue(test::CatalogueBuilder().Add(right).Add(left));
        // Only the 6-pad case gets as far as choosing the left strip, so only it scripts the
        // window and the question.
        if (c.right == 6) {
            ConfirmFirstLeftStrip();
            person().AnswerYesNo(kInstructions, true);
        }
        LookupOutcome outcome = machine.module().stripSetup.LoadStripSetup(choices().gSanitizer);
        EXPECT_EQ(outcome.kind, LookupOutcome::Kind::CatalogueProblem) << c.right;
        // Only the end of the message is compared; the text before it is left unchecked.
        EXPECT_TRUE(outcome.message.ends_with(c.said)) << outcome.message;
        EXPECT_TRUE(person().ScriptDone());
    }
}

// With padCount 2, only the first 6 formula characters are kept. Row 2 gets no name, and its
// adjust entry reads 9999 instead of the strip's 9.99.
TEST_F(StripSetupTest, OnlyTheFormulaCodesOfThePadsCount) {
    test::StripRow right = RightFourPads();
    right.padCount = 2;
    Catalogue(test::CatalogueBuilder().Add(right));
    Load();
    EXPECT_EQ(form().Formula, "G UR D");
    EXPECT_EQ(form().TestName[2], "");
    EXPECT_EQ(form().AdjustVal[2], "9999");
}

TEST_F(StripSetupTest, ChartBoundsAreTheFirstAndLastValues) {
    test::StripRow right = RightFourPads();
    right.padCount = 1;
    // A raw padloc string replaces the Chart helper's output. The form shows its first value as
    // the top bound and its last as the bottom bound.
    right.padloc[0] = "10.0.8505.0.7003.0.5501.0.4000.5.2500.0.10";
    Catalogue(test::CatalogueBuilder().Add(right));
    Load();
    EXPECT_EQ(form().ChartTop[0], "10");
    EXPECT_EQ(form().ChartBottom[0], "0");
}

TEST_F(StripSetupTest, TheReadingKeepsTheFoldedSanitizerAndTheWindowItsChoice) {
    test::StripRow right = RightFourPads();
    // Strip id 2 is what the folded sanitizer selects, so without it the right strip would not be
    // found.
    right.stripId = "2";
    Catalogue(test::CatalogueBuilder().Add(right));
    choices().gSanitizer = 5;
    Load();
    EXPECT_EQ(record().gSanitizer, 2) << "code 5 reads the bromine strip";
    EXPECT_EQ(choices().gSanitizer, 5) << "the launcher's choice stays for the next reading";
    EXPECT_EQ(form().RightPadCount, 4);
}

// Declining the instructions drops the left strip. There are no left pads, PadCount falls back to
// the right strip's 4, and the strip phase is 0 rather than 2.
TEST_F(StripSetupTest, AnswerNoReadsTheRightStripAlone) {
    Catalogue(test::CatalogueBuilder().Add(RightFourPads()).Add(LeftThreePads()));
    ConfirmFirstLeftStrip();
    person().AnswerYesNo(kInstructions, false);
    Load();
    EXPECT_EQ(form().LeftPadCount, 0);
    EXPECT_EQ(form().PadCount, 4);
    EXPECT_EQ(record().gStripPhase, 0);
}

// Setting gSetupDone to 1 marks a setup after the first one. A borate strip is skipped unless
// borate is wanted. A peroxide strip is skipped with sanitizer 1 but taken with sanitizer 3.
TEST_F(StripSetupTest, LaterSetUpsSkipUnwantedBorateAndPeroxideStrips) {
    const struct {
        const char* name;
        bool wantBorate;
        int sanitizer;
        bool taken;
    } cases[] = {
        {"Borate Strip", false, 1, false},
        {"Borate Strip", true, 1, true},
        {"Peroxide Strip", true, 1, false},
        {"Peroxide Strip", true, 3, true},
    };
    for (const auto& c : cases) {
        test::StripRow right = RightFourPads();
        // The right strip's id follows the case's sanitizer code so that it matches the choice set
        // below.
        right.stripId = std::to_string(c.sanitizer);
        Catalogue(test::CatalogueBuilder().Add(right).Add(LeftThreePads(c.name)));
        record().gSetupDone = 1;
        choices().gWantBorate = c.wantBorate;
        choices().gSanitizer = static_cast<std::int16_t>(c.sanitizer);
        // The selection window is scripted in every case, since ScriptDone is checked for all of
        // them. Only the yes/no question depends on whether the strip is taken.
        ConfirmFirstLeftStrip();
        if (c.taken) {
            person().AnswerYesNo(kInstructions, true);
        }
        Load();
        EXPECT_EQ(form().LeftPadCount, c.taken ? 3 : 0) << c.name << " " << c.wantBorate;
        EXPECT_TRUE(person().ScriptDone()) << c.name << ": no message for a skipped strip";
    }
}

// Profile mode p and calibration both take the left strip with no question. Calibration also
// clears ResultText, while profile mode leaves the old text in place.
TEST_F(StripSetupTest, ProfileModeAndCalibrationTakeTheLeftStripWithoutAsking) {
    for (bool profile : {true, false}) {
        Catalogue(test::CatalogueBuilder().Add(RightFourPads()).Add(LeftThreePads()));
        config().gLaunchMode = profile ? "p" : "";
        choices().gCalibrate = !profile;
        form().ResultText = "old";
        ConfirmFirstLeftStrip();
        Load();
        EXPECT_EQ(form().LeftPadCount, 3) << profile;
        EXPECT_EQ(form().ResultText, profile ? "old" : "") << profile;
    }
    EXPECT_TRUE(person().ScriptDone());
}

TEST_F(StripSetupTest, InstructionFilesStayInsideEngtxt) {
    Catalogue(test::CatalogueBuilder().Add(RightFourPads()));
    machine.prefix.WriteHostFile("drive_c/app/secret.txt", "not for the operator");
    Load();
    auto& setup = machine.module().stripSetup;
    // A parent path with either slash, an absolute path, an empty name and .. all fail. Each
    // returns the could-not-be-read message instead of the secret file's text.
    for (const char* name : {"..\\secret.txt", "../secret.txt", "C:\\app\\secret.txt", "", ".."}) {
        EXPECT_EQ(setup.ReadInstructions(name).find("not for the operator"), std::string::npos)
            << name;
        EXPECT_NE(setup.ReadInstructions(name).find("could not be read"), std::string::npos)
            << name;
    }
    // The lookup ignores case, so LEFT.TXT finds left.txt.
    EXPECT_EQ(setup.ReadInstructions("LEFT.TXT"), kInstructions);
    // A link in engtxt is followed only as far as engtxt.
    std::filesystem::create_symlink(machine.prefix.Root() / "drive_c/app/secret.txt",
                                    machine.prefix.Root() / "drive_c/app/engtxt/out.txt");
    std::filesystem::create_symlink("left.txt",
                                    machine.prefix.Root() / "drive_c/app/engtxt/same.txt");
    // out.txt points outside engtxt and is refused. same.txt points to left.txt inside engtxt and
    // is read.
    EXPECT_NE(setup.ReadInstructions("out.txt").find("could not be read"), std::string::npos);
    EXPECT_EQ(setup.ReadInstructions("same.txt"), kInstructions);
}

// A file of 100000 characters comes back as fewer than 4200, ending with a note that names the
// file under engtxt.
TEST_F(StripSetupTest, AnInstructionFileLongerThanAnyInstructionIsCut) {
    machine.prefix.WriteHostFile("drive_c/app/engtxt/long.txt", std::string(100000, 'x'));
    std::string shown = machine.module().stripSetup.ReadInstructions("long.txt");
    EXPECT_LT(shown.size(), 4200u);
    EXPECT_TRUE(shown.ends_with("(The instructions go on in engtxt\\long.txt.)\r\n"))
        << shown.substr(4090);
}

// The timer is requested once, with the strip name and its 30-second delay. The second Load runs
// with ManualColor set, and only one timer was scripted.
TEST_F(StripSetupTest, TheTimerIsShownUnlessSkipped) {
    Catalogue(test::CatalogueBuilder().Add(RightFourPads()));
    config().gSkipTimer = false;
    person().ExpectDevelopmentTimer();
    Load();
    ASSERT_EQ(person().TimerRequests().size(), 1u);
    EXPECT_EQ(person().TimerRequests()[0].stripName, "Right Four");
    EXPECT_EQ(person().TimerRequests()[0].delaySeconds, 30);
    form().ManualColor = true;
    Load();
    EXPECT_TRUE(person().ScriptDone());
}

// Uses scanner model 1 with brightness class 1 strips. The default source moves to model 1's data
// source, and the template ini in twain_32 is copied to the Windows folder.
TEST_F(StripSetupTest, ModelOneUsesTheTwainSourceAndItsTemplate) {
    Catalogue(test::CatalogueBuilder()
                  .Add({.strip = "One", .bright = 1})
                  .Add({.strip = "Left",
                        .stripId = "0",
                        .instruct = "left.txt",
                        .side = "L",
                        .bright = 1}));
    machine.prefix.WriteHostFile("drive_c/WINDOWS/twain_32/scanromp.ini", "template");
    config().gScannerModel = 1;
    config().gDPI = 96;
    ConfirmFirstLeftStrip();
    person().AnswerYesNo(kInstructions, true);
    Load();
    EXPECT_EQ(machine.registry.Query(RegistryRoot::CurrentUser,
                                     "Software\\Microsoft\\Windows NT\\CurrentVersion\\TWAIN",
                                     "Default Source"),
              RegistryValue::String("C:\\WINDOWS\\twain_32\\scanromp\\Scanromp.ds"));
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/WINDOWS/scanromp.ini"), "template");
}

} // namespace
} // namespace brook
