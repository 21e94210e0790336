/*
 * Checks the module's start-up. ReadCommandLine and PrepareState turn command-line words, stored
 * settings and registry values into the start-up state. RunStartUp handles the single-instance
 * lock, the removal of a killed run's leftovers, the launcher and the main window. Each case
 * builds its own TestMachine, and registry content is written into the prefix as REGEDIT4 text
 * before Build so the module sees it when it loads. The command-line test calls ReadCommandLine
 * and then PrepareState so the sanitizer can be checked between the two steps.
 */
#include "platform/InstanceLock.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brook {
namespace {

// Builds a user hive that holds only the stored scanner kind, as the module keeps it in its
// settings key.
std::string UserRegWithStoredScanner(const std::string& kind) {
    return "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brook III "
           "Module\\Settings]\n"
           "\"gScanner\"=\"" +
           kind + "\"\n";
}

// Builds a machine hive for the module's key; values must be complete REGEDIT4 lines, each ending
// in a newline.
std::string SystemRegWith(const std::string& values) {
    return "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n" + values;
}

struct Expected {
    std::int16_t scanner;
    std::int16_t model;
    // sanitizerBeforeLauncher is the value after ReadCommandLine alone, and sanitizer is the value
    // after PrepareState.
    std::int16_t sanitizerBeforeLauncher;
    std::int16_t sanitizer;
    const char* launchMode;
    bool wantBorate;
    bool skipTimer;
};

struct CommandLineCase {
    const char* commandLine;
    const char* storedScanner; // nullptr: none stored
    Expected expected;
};

// Traced cases: an empty line ignores the stored 5 and keeps kind 2. A first word of 0 followed by
// more words takes the stored kind, or 2 when none is stored, but "0" alone gives 0. A letter
// first word such as X takes the stored 4, and "P" gives kind 0. The last character of the first
// word is the launch mode, so "10" means kind 1 with mode "0". The sanitizer rounds ("5.5" gives
// 6), and both "abc" (0) and the out-of-range 99999 (kept at 2) end as 1 after PrepareState. For
// wantBorate, a third word of 0 or non-numeric gives false and any other number true. A fourth
// word of True or a non-zero number sets skipTimer, and words after the fourth are ignored.
TEST(StartUpCommandLine, WordsBecomeTheStartUpState) {
    const CommandLineCase cases[] = {
        {"", "5", {2, 2, 2, 1, "", false, false}},
        {"0 123", nullptr, {2, 2, 123, 123, "0", false, false}},
        {"0 123", "5", {5, 5, 123, 123, "0", false, false}},
        {"0", "5", {0, 0, 2, 1, "0", false, false}},
        {"1", nullptr, {1, 1, 2, 1, "1", false, false}},
        {"3 7", nullptr, {3, 2, 7, 7, "3", false, false}},
        {"2P 3", nullptr, {2, 2, 3, 1, "P", false, false}},
        {"6", nullptr, {6, 2, 2, 1, "6", false, false}},
        {"1\t2\t1\t1", nullptr, {1, 1, 2, 1, "1", true, true}},
        {"2 1 0 True", nullptr, {2, 2, 1, 1, "2", false, true}},
        {"2 1 5 false", nullptr, {2, 2, 1, 1, "2", true, false}},
        {"2 1 x yes", nullptr, {2, 2, 1, 1, "2", false, false}},
        {"2 1 1 -2.5", nullptr, {2, 2, 1, 1, "2", true, true}},
        {"X 3 1 1", "4", {4, 4, 3, 1, "X", true, true}},
        {"P", "4", {0, 0, 2, 1, "P", false, false}},
        {"  1  ", nullptr, {1, 1, 2, 1, "1", false, false}},
        {"10", nullptr, {1, 1, 2, 1, "0", false, false}},
        {"2 99999", nullptr, {2, 2, 2, 1, "2", false, false}},
        {"2 5.5", nullptr, {2, 2, 6, 6, "2", false, false}},
        {"2 abc", nullptr, {2, 2, 0, 1, "2", false, false}},
        {"0 1 0 0", "abc", {2, 2, 1, 1, "0", false, false}},
        {"0 1 0 0", "3.6", {4, 4, 1, 1, "0", false, false}},
        {"0 1 0 0", "70000", {2, 2, 1, 1, "0", false, false}},
        {"2 8 1 1 5 6 7 8 9 10 11 12", nullptr, {2, 2, 8, 8, "2", true, true}},
    };
    for (const auto& c : cases) {
        test::TestMachine machine;
        // Stored kinds are rounded ("3.6" gives 4), and a value that is not a number or lies
        // outside the 16-bit range ("70000") falls back to 2.
        if (c.storedScanner != nullptr) {
            machine.prefix.WriteUserReg(UserRegWithStoredScanner(c.storedScanner));
        }
        Module& module = machine.Build();
        module.startUp.ReadCommandLine(c.commandLine);
        // Checked before PrepareState, because PrepareState can change the sanitizer.
        EXPECT_EQ(module.choices.gSanitizer, c.expected.sanitizerBeforeLauncher)
            << '"' << c.commandLine << '"';
        module.startUp.PrepareState(c.commandLine);
        const StartUpConfig& s = module.config;
        EXPECT_EQ(s.gScanner, c.expected.scanner) << '"' << c.commandLine << '"';
        EXPECT_EQ(s.gScannerModel, c.expected.model) << '"' << c.commandLine << '"';
        EXPECT_EQ(module.choices.gSanitizer, c.expected.sanitizer) << '"' << c.commandLine << '"';
        EXPECT_EQ(s.gLaunchMode, c.expected.launchMode) << '"' << c.commandLine << '"';
        EXPECT_EQ(module.choices.gWantBorate, c.expected.wantBorate) << '"' << c.commandLine << '"';
        EXPECT_EQ(s.gSkipTimer, c.expected.skipTimer) << '"' << c.commandLine << '"';
        // After PrepareState the setting always equals the final kind, even when that kind came
        // from the stored value or a default.
        EXPECT_EQ(module.settings.GetSetting("Brook III Module", "Settings", "gScanner", ""),
                  std::to_string(c.expected.scanner))
            << "the launcher's scanner box stores the kind at every start";
    }
}

// With no machine value, the folder defaults and gAppFolderDefaulted is set. The strip database
// path joins the folder with a backslash even when the default uses forward slashes.
TEST(StartUpCommandLine, TheApplicationFolderComesFromTheMachineOrDefaults) {
    test::TestMachine defaulted;
    defaulted.Build().startUp.PrepareState("2 1");
    EXPECT_EQ(defaulted.module().config.gAppFolder, "c:/calder/brooksa");
    EXPECT_TRUE(defaulted.module().config.gAppFolderDefaulted);
    EXPECT_EQ(defaulted.module().config.gStripDb, "c:/calder/brooksa\\speedsys\\AllStrips.mdb");
    EXPECT_EQ(defaulted.module().config.gWinDir, "C:\\WINDOWS");

    test::TestMachine installed;
    // The value name is written in capitals here and still found, so the lookup of AppFolder
    // ignores case.
    installed.prefix.WriteSystemReg(SystemRegWith("\"APPFOLDER\"=\"D:\\\\Pool\\\\Brook\"\n"));
    installed.Build().startUp.PrepareState("2 1");
    EXPECT_EQ(installed.module().config.gAppFolder, "D:\\Pool\\Brook");
    EXPECT_FALSE(installed.module().config.gAppFolderDefaulted);
    EXPECT_EQ(installed.module().config.gStripDb, "D:\\Pool\\Brook\\speedsys\\AllStrips.mdb");
    // PrepareState leaves the customer number setting empty in this case.
    EXPECT_EQ(
        installed.module().settings.GetSetting("Brook III Module", "Settings", "gPOCustomerNo", ""),
        "");
}

// The machine word is matched without regard to case, and an unknown or absent word gives 4800.
// The user setting is used only when the machine value is absent or empty: a machine "vxm" wins
// over a setting, while an empty machine value lets the setting's word decide.
TEST(StartUpBrand, TheBrandWordPicksTheStringTableBlock) {
    const struct {
        const char* machineWord; // nullptr: no machine value
        const char* settingWord; // nullptr: no setting
        std::int16_t offset;
    } cases[] = {
        {"BRENNARD", nullptr, 1400}, {"Halvard", nullptr, 900}, {"vxm", nullptr, 5080},
        {"generic", nullptr, 1900},  {"mistova", nullptr, 0},   {"DuneCrest", nullptr, 0},
        {"tessaly", nullptr, 0},     {"quillon", nullptr, 0},   {"other", nullptr, 4800},
        {nullptr, nullptr, 4800},    {nullptr, "quillon", 0},   {"vxm", "quillon", 5080},
        {"", "halvard", 900},
    };
    for (const auto& c : cases) {
        test::TestMachine machine;
        if (c.machineWord != nullptr) {
            machine.prefix.WriteSystemReg(
                SystemRegWith("\"alderon\"=\"" + std::string(c.machineWord) + "\"\n"));
        }
        if (c.settingWord != nullptr) {
            machine.prefix.WriteUserReg("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\VB and VBA "
                                        "Program Settings\\Brook III Module\\Settings]\n"
                                        "\"alderon\"=\"" +
                                        std::string(c.settingWord) + "\"\n");
        }
        Module& module = machine.Build();
        module.startUp.PrepareState("2 1");
        EXPECT_EQ(module.config.gBrandOffset, c.offset)
            << (c.machineWord ? c.machineWord : "-") << " / "
            << (c.settingWord ? c.settingWord : "-");
        // The caption stays CONTINUE whatever the brand, because the launcher is loaded before the
        // brand offset is set.
        EXPECT_EQ(module.launcher.Command1.caption, "CONTINUE")
            << "the launcher loads before the brand is known";
    }
}

// A dword value sets the DPI, and a string that reads as a number works too. Zero, a hex (binary)
// value, the large dword here and a missing value all give 96.
TEST(StartUpScreen, TheScreenResolutionComesFromTheDesktopSettings) {
    const std::pair<const char*, std::int16_t> cases[] = {
        {"\"AppliedDPI\"=dword:00000078\n", 120},
        {"\"AppliedDPI\"=dword:00000060\n", 96},
        {"\"AppliedDPI\"=dword:00000000\n", 96},
        {"\"AppliedDPI\"=\"120\"\n", 120},
        {"\"AppliedDPI\"=hex:78,00\n", 96},
        {"\"AppliedDPI\"=dword:00100000\n", 96},
        {"", 96},
    };
    for (auto [value, dpi] : cases) {
        test::TestMachine machine;
        machine.prefix.WriteUserReg(
            "REGEDIT4\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\n" +
            std::string(value));
        Module& module = machine.Build();
        module.startUp.PrepareState("");
        EXPECT_EQ(module.config.gDPI, dpi) << value;
    }
}

// With "3 2 1 0", the brand offset is already set when the launcher shows, the kind is 3 and the
// model 2, the sanitizer ends at 1 and the third word 1 turns borate on. Closing the launcher
// leads to the main window with no program started and no exit.
TEST(RunStartUp, OpensTheLauncherThenTheMainWindow) {
    test::TestMachine machine;
    machine.prefix.WriteSystemReg(
        SystemRegWith("\"AppFolder\"=\"C:\\\\calder\\\\brooksa\"\n\"alderon\"=\"brennard\"\n"));
    Module& module = machine.Build();
    bool launcherWasLoaded = false;
    machine.person
        .InLauncher([&](frmRegister& launcher) {
            launcherWasLoaded = launcher.IsLoaded();
            EXPECT_EQ(module.config.gBrandOffset, 1400)
                << "the brand is known when the launcher shows";
            launcher.CloseBox();
        })
        .ExpectMainWindow();

    module.startUp.RunStartUp("3 2 1 0");

    EXPECT_TRUE(launcherWasLoaded);
    EXPECT_TRUE(machine.person.ScriptDone());
    EXPECT_EQ(machine.person.Transcript(),
              (std::vector<std::string>{"Launcher: ", "MainWindow: "}));
    EXPECT_EQ(module.config.gScanner, 3);
    EXPECT_EQ(module.config.gScannerModel, 2);
    EXPECT_EQ(module.choices.gSanitizer, 1);
    EXPECT_TRUE(module.choices.gWantBorate);
    EXPECT_EQ(module.config.gBrandWord, "brennard");
    EXPECT_TRUE(machine.programs.Starts().empty());
    EXPECT_EQ(machine.exit.ends, 0);
    // Start-up waits less than a second on the test clock.
    EXPECT_LT(machine.clock.MonotonicSeconds(), 1.0) << "start-up only settles briefly";
}

// Restore on the main window starts Freshet.exe from the application folder, with that folder as
// its working folder, and then ends the program.
TEST(RunStartUp, TheHostIsStartedFromTheApplicationFolder) {
    test::TestMachine machine;
    machine.prefix.WriteSystemReg(SystemRegWith("\"AppFolder\"=\"C:\\\\calder\\\\brooksa\"\n"));
    machine.files.CreateFolders("C:\\calder\\brooksa");
    Module& module = machine.Build();
    machine.person.InLauncher([](frmRegister& launcher) { launcher.CloseBox(); })
        .ExpectMainWindow([](ScanWindow& window) { window.Restore_Click(); });
    EXPECT_THROW(module.startUp.RunStartUp("2 1"), test::ProgramEnded);
    ASSERT_EQ(machine.programs.Starts().size(), 1u);
    EXPECT_EQ(machine.programs.Starts()[0].commandLine, "C:\\calder\\brooksa\\Freshet.exe");
    EXPECT_EQ(machine.programs.Starts()[0].folder, "C:\\calder\\brooksa");
}

// SetStartSequence replaces the sequence with a recorder. Pressing Continue (cmdTry) must run it
// exactly once, before the scripted main window is reached.
TEST(RunStartUp, ContinueRunsTheStartSequenceBeforeTheMainWindowOpens) {
    test::TestMachine machine;
    Module& module = machine.Build();
    std::vector<std::string> order;
    module.launcher.SetStartSequence([&] { order.push_back("start sequence"); });
    machine.person.InLauncher([&](frmRegister& launcher) { launcher.cmdTry_Click(); })
        .ExpectMainWindow();
    module.startUp.RunStartUp("2 1");
    EXPECT_EQ(order, std::vector<std::string>{"start sequence"});
    EXPECT_TRUE(machine.person.ScriptDone());
}

// firstCopy holds the lock the way a running copy would. The second start then only shows the
// message: no launcher, no user.reg write, and the first lock is left held.
TEST(RunStartUp, ASecondCopySaysSoAndDoesNothingElse) {
    test::TestMachine machine;
    InstanceLock firstCopy(machine.prefix.GetPrefix().InstanceLockFile());
    ASSERT_TRUE(firstCopy.TryAcquire());
    Module& module = machine.Build();
    machine.person.ExpectMessage("The BROOKIII scanner program is already running!");

    module.startUp.RunStartUp("2 1");

    EXPECT_TRUE(machine.person.ScriptDone());
    EXPECT_FALSE(module.launcher.IsLoaded());
    EXPECT_FALSE(std::filesystem::exists(machine.prefix.Root() / "user.reg"))
        << "no setting was written";
    EXPECT_TRUE(firstCopy.Held());
}

// A directory at the lock path cannot be opened as a lock file. The message carries the system's
// error text and is not the "already running" message.
TEST(RunStartUp, ALockFileThatCannotBeUsedIsNamedNotTakenForASecondCopy) {
    test::TestMachine machine;
    std::filesystem::create_directories(machine.prefix.GetPrefix().InstanceLockFile());
    Module& module = machine.Build();
    machine.person.ExpectMessage("The module cannot start: its lock file " +
                                 machine.prefix.GetPrefix().InstanceLockFile().string() +
                                 " cannot be used (Is a directory).");
    module.startUp.RunStartUp("2 1");
    EXPECT_TRUE(machine.person.ScriptDone());
    EXPECT_FALSE(module.launcher.IsLoaded());
}

TEST(RunStartUp, WhatAKilledRunLeftIsRemoved) {
    test::TestMachine machine;
    machine.prefix.WriteSystemReg(SystemRegWith("\"AppFolder\"=\"C:\\\\calder\\\\brooksa\"\n"));
    // A forked and reaped child leaves a process id that no longer runs, so files named after it
    // belong to a run that has ended.
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    // Each leftover is the dead child's partial write of a real file, in the application folder,
    // the prefix root and the WINDOWS tree.
    const std::string leftover = ".tmp-" + std::to_string(child) + "-4";
    machine.prefix.WriteHostFile("drive_c/calder/brooksa/results.txt" + leftover, "half");
    machine.prefix.WriteHostFile("user.reg" + leftover, "half");
    machine.prefix.WriteHostFile("drive_c/WINDOWS/twain_32/Scandall.fts" + leftover, "half");
    machine.prefix.WriteHostFile("drive_c/calder/brooksa/GOTEST.txt", ""); // a killed run's
    Module& module = machine.Build();
    machine.person.InLauncher([](frmRegister& launcher) { launcher.CloseBox(); })
        .ExpectMainWindow();
    module.startUp.RunStartUp("2 1");
    for (const char* file : {"drive_c/calder/brooksa/results.txt", "user.reg",
                             "drive_c/WINDOWS/twain_32/Scandall.fts"}) {
        // Every leftover named after the dead process is removed, wherever it lies.
        EXPECT_FALSE(std::filesystem::exists(machine.prefix.Root() / (file + leftover))) << file;
    }
    // GOTEST.txt is the ready file, and one left from an earlier run must be gone before this run
    // starts.
    EXPECT_FALSE(machine.files.FileExists("C:\\calder\\brooksa\\GOTEST.txt"))
        << "a ready file of an earlier run";
}

} // namespace
} // namespace brook
