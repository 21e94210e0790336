/*
 * Drives the launcher window of a TestMachine-built module through its handlers. It checks the
 * effects on StartUpConfig, OperatorChoices, the stored settings and the scripted operator.
 * machine.person is given its answers before each click, and ScriptDone confirms that every queued
 * answer was used.
 */
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// The password the launcher accepts until an administrator's password has been set with SetNew.
constexpr const char* kFactoryPassword = "rivulgoset6";

// Reads from the module's settings store. "<missing>" tells an absent key apart from an empty
// value.
std::string StoredSetting(test::TestMachine& machine, std::string_view key) {
    return machine.module().settings.GetSetting("Brook III Module", "Settings", key, "<missing>");
}

class LauncherTest : public ::testing::Test {
protected:
    // Build runs before each test, so the module and its launcher, config, choices and record
    // exist for every accessor below.
    void SetUp() override { machine.Build(); }
    frmRegister& launcher() { return machine.module().launcher; }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    test::TestMachine machine;
};

// Form_Load restores a minimised window and centres a 9990 by 8040 twip form on the screen.
// Scanner kind 3 gives model 2 and is stored. gSanitizer 2 is set back to 1, and gDelay starts at
// 1.
TEST_F(LauncherTest, LoadCentresLoadsTextsAndHandsOnTheBoxes) {
    config().gScanner = 3;
    choices().gSanitizer = 2;
    config().gAppFolder = "C:\\app";
    launcher().minimized = true;
    launcher().Form_Load();

    EXPECT_FALSE(launcher().minimized);
    EXPECT_EQ(launcher().left, (test::TestMachine::kScreenWidthTwips - 9990) / 2);
    EXPECT_EQ(launcher().top, (test::TestMachine::kScreenHeightTwips - 8040) / 2);
    EXPECT_EQ(launcher().Command1.caption, "CONTINUE");
    EXPECT_NE(launcher().contact.caption, "");
    EXPECT_EQ(launcher().Scanner.caption, "3");
    EXPECT_EQ(config().gScannerModel, 2);
    EXPECT_EQ(StoredSetting(machine, "gScanner"), "3");
    EXPECT_EQ(choices().gSanitizer, 1);
    EXPECT_DOUBLE_EQ(config().gDelay, 1.0);
    EXPECT_EQ(launcher().Image2Picture, "") << "no logo file: the built-in picture stays";
}

// When the logo file exists under the app folder's speedsys directory, the picture path is set.
// ReleaseLogo clears it again.
TEST_F(LauncherTest, TheLogoFileOfTheBrandBlockIsShownWhenItExists) {
    machine.prefix.WriteHostFile("drive_c/app/speedsys/brennard.bmp", "BM");
    config().gAppFolder = "C:\\app";
    config().gBrandOffset = 1400;
    launcher().Form_Load();
    EXPECT_EQ(launcher().Image2Picture, "C:\\app\\speedsys\\brennard.bmp");
    launcher().ReleaseLogo();
    EXPECT_EQ(launcher().Image2Picture, "");
}

// Form_Load stores gPOCustomerNo only when the app folder was defaulted. Otherwise the key stays
// absent.
TEST_F(LauncherTest, TheCustomerNumberIsSavedOnlyForADefaultedFolder) {
    config().gAppFolderDefaulted = false;
    launcher().Form_Load();
    EXPECT_EQ(StoredSetting(machine, "gPOCustomerNo"), "<missing>");
    config().gAppFolderDefaulted = true;
    launcher().Form_Load();
    EXPECT_EQ(StoredSetting(machine, "gPOCustomerNo"), "9999");
}

// Kinds 3 and 6 map to model 2, and every other kind maps to itself. Fractional text rounds ties
// to even, so "2.5" gives 2 and "3.5" gives 4. "99999" does not fit 16 bits and leaves the last
// kind, 4, in place. A delay of 0 is refused and keeps 2.5, and non-numeric sanitizer text reads
// as 0.
TEST_F(LauncherTest, BoxesKeepStateAndSettingsInStep) {
    const struct {
        const char* text;
        std::int16_t scanner;
        std::int16_t model;
    } kinds[] = {{"0", 0, 0}, {"1", 1, 1}, {"2", 2, 2}, {"3", 3, 2},   {"4", 4, 4},
                 {"5", 5, 5}, {"6", 6, 2}, {"7", 7, 7}, {"2.5", 2, 2}, {"3.5", 4, 4}};
    for (const auto& kind : kinds) {
        launcher().SetScannerText(kind.text);
        EXPECT_EQ(config().gScanner, kind.scanner) << kind.text;
        EXPECT_EQ(config().gScannerModel, kind.model) << kind.text;
        EXPECT_EQ(StoredSetting(machine, "gScanner"), std::to_string(kind.scanner)) << kind.text;
    }
    launcher().SetScannerText("99999");
    EXPECT_EQ(config().gScanner, 4) << "a kind beyond 16 bits changes nothing";

    launcher().SetTextxText("2.5");
    EXPECT_DOUBLE_EQ(config().gDelay, 2.5);
    EXPECT_EQ(StoredSetting(machine, "gDelay"), "2.5");
    launcher().SetTextxText("0");
    EXPECT_DOUBLE_EQ(config().gDelay, 2.5);
    EXPECT_EQ(StoredSetting(machine, "gDelay"), "2.5");

    launcher().SetText1Text("7");
    EXPECT_EQ(choices().gSanitizer, 7);
    launcher().SetText1Text("abc");
    EXPECT_EQ(choices().gSanitizer, 0);
}

// Two password answers are queued for the two clicks. The first switches calibration on and shows
// Text1, Label10 and Command3. The second switches it off and leaves them shown. The prompt
// request is checked field by field, including the -1 positions.
TEST_F(LauncherTest, TheRightPasswordSwitchesCalibrationOnAndOff) {
    machine.person.AnswerPassword(kFactoryPassword).AnswerPassword(kFactoryPassword);
    launcher().Command2_Click();
    EXPECT_TRUE(choices().gCalibrate);
    EXPECT_EQ(launcher().Command2.caption, "Calibrate");
    EXPECT_EQ(launcher().Command2.backColor, colours::kHighlightText);
    EXPECT_TRUE(launcher().Text1.visible);
    EXPECT_TRUE(launcher().Label10.visible);
    EXPECT_TRUE(launcher().Command3.visible);

    launcher().Command2_Click();
    EXPECT_FALSE(choices().gCalibrate);
    EXPECT_EQ(launcher().Command2.caption, "Click to Calibrate");
    EXPECT_EQ(launcher().Command2.backColor, colours::kButtonFace);
    EXPECT_TRUE(launcher().Text1.visible) << "switching off hides nothing again";
    EXPECT_TRUE(launcher().Label10.visible);
    EXPECT_TRUE(machine.person.ScriptDone());

    const PasswordPromptRequest& asked = machine.person.PasswordRequests().front();
    EXPECT_EQ(asked.prompt, "Enter Password");
    EXPECT_EQ(asked.title, "InputBoxEx");
    EXPECT_EQ(asked.xPos, -1);
    EXPECT_EQ(asked.yPos, -1);
    EXPECT_LT(asked.textColor, 0);
    EXPECT_EQ(asked.backColor, static_cast<std::int32_t>(colours::Rgb(192, 192, 255)));
    EXPECT_EQ(asked.fontName, "Courier New");
    EXPECT_EQ(asked.fontSize, 10);
    EXPECT_EQ(asked.maskChar, "*");
}

// Each wrong answer, including different case, a trailing blank and an empty one, needs an
// "Incorrect Password" message for both Command2 and Command3. Neither click changes gCalibrate or
// gBarCodeOK.
TEST_F(LauncherTest, AWrongOrCancelledPasswordChangesNothing) {
    for (const char* answer : {"RIVULGOSET6", "rivulgoset6 ", "", "x"}) {
        machine.person.AnswerPassword(answer).AnswerMsg("Incorrect Password", 1);
        launcher().Command2_Click();
        machine.person.AnswerPassword(answer).AnswerMsg("Incorrect Password", 1);
        choices().gBarCodeOK = true;
        launcher().Command3_Click();
        EXPECT_FALSE(choices().gCalibrate) << answer;
        EXPECT_TRUE(choices().gBarCodeOK) << answer;
        EXPECT_EQ(launcher().Command2.caption, "Click to Calibrate");
    }
    EXPECT_TRUE(machine.person.ScriptDone());
    const MsgBoxRequest& shown = machine.person.MsgRequests().front();
    EXPECT_EQ(shown.buttons, 0);
    EXPECT_EQ(shown.title, "");
    EXPECT_EQ(shown.msgIcon, 0);
    EXPECT_EQ(shown.defaultBtn, 1);
    EXPECT_FALSE(shown.showDontAsk);
}

// Command3 with the right password opens the approved strips list read from the catalogue file.
// The handler clears gBarCodeOK, which lets the grid fill, and EXIT sets it back. So the true seen
// after the click shows that EXIT ran.
TEST_F(LauncherTest, StripsUsedShowsTheApprovedStripsWithTheBarCodeCheckOff) {
    config().gAppFolder = "C:\\app";
    config().gStripDb = "C:\\app\\speedsys\\AllStrips.mdb";
    config().gScannerModel = 2;
    test::CatalogueBuilder()
        .Add({.strip = "Listed"})
        .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    choices().gBarCodeOK = true;
    std::vector<std::vector<std::string>> shown;
    machine.person.AnswerPassword(kFactoryPassword).InApprovedStrips([&](Teststrips& window) {
        shown = window.rows;
        window.EXIT_Click();
    });
    launcher().Command3_Click();
    EXPECT_TRUE(machine.person.ScriptDone());
    ASSERT_EQ(shown.size(), 1u) << "the grid was filled because the launcher cleared gBarCodeOK";
    EXPECT_EQ(shown[0][0], "Listed");
    EXPECT_TRUE(choices().gBarCodeOK) << "EXIT sets it again";
}

// SetNew writes only an argon2id hash into the system registry file. Once it is set, the factory
// password is refused and the new one is accepted, and an empty new password is refused.
TEST_F(LauncherTest, AnAdministratorsPasswordReplacesTheFactoryOne) {
    ASSERT_TRUE(machine.module().password.SetNew("pool-shop 42"));
    std::string systemReg = machine.prefix.ReadHostFile("system.reg");
    EXPECT_EQ(systemReg.find("pool-shop"), std::string::npos) << "only the hash is stored";
    EXPECT_NE(systemReg.find("\"AccessPasswordHash\"=\"$argon2id$"), std::string::npos);

    machine.person.AnswerPassword(kFactoryPassword).AnswerMsg("Incorrect Password", 1);
    launcher().Command2_Click();
    EXPECT_FALSE(choices().gCalibrate);
    machine.person.AnswerPassword("pool-shop 42");
    launcher().Command2_Click();
    EXPECT_TRUE(choices().gCalibrate);
    EXPECT_FALSE(machine.module().password.SetNew(""));
}

// The start sequence runs once, while Command1 is still visible, and the window is closed
// afterwards.
TEST_F(LauncherTest, ContinueRunsTheStartSequenceThenCloses) {
    int runs = 0;
    launcher().SetStartSequence([&] {
        EXPECT_TRUE(launcher().Command1.visible);
        ++runs;
    });
    launcher().cmdTry_Click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(launcher().IsClosed());
}

} // namespace
} // namespace brook
