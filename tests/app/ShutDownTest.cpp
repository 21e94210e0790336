/*
 * Tests ReturnToHost and EndOnSignal, which both end the program through the TestMachine's exit,
 * and that exit throws ProgramEnded. ReturnToHost starts the host program that fits the launch
 * mode, minimised with focus, and removes the ready file. In mode 1 with the scan utility's key
 * present, it sets that key's five dialog options to 1. EndOnSignal removes the ready file, writes
 * an empty Close.txt and exits with the signal's status without starting a host.
 */
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// A user registry file with the scan utility's five dialog options set to 0, so the test can see
// them become 1.
constexpr const char* kScanUtilityInstalled =
    "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Fujitsu\\Scandall PRO Lite\\Settings]\n"
    "\"FileDlgUI\"=dword:00000000\n\"FtpDlgUI\"=dword:00000000\n\"MailDlgUI\"=dword:00000000\n"
    "\"PrintDlgUI\"=dword:00000000\n\"TwainUI\"=dword:00000000\n";

// ReturnToHost leaves only through the exit, which throws ProgramEnded here.
void RunToTheEnd(Module& module) {
    EXPECT_THROW(module.shutDown.ReturnToHost(), test::ProgramEnded);
}

// Mode 1 starts the host from the AppFolder in the system registry with the arguments "CLDR -e".
// It also releases the launcher's logo and sets each of the five options to 1.
TEST(ReturnToHost, ModeOneRelaunchesTheRunnelHostMinimised) {
    test::TestMachine machine;
    machine.prefix.WriteSystemReg("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n"
                                  "\"AppFolder\"=\"C:\\\\calder\\\\brooksa\"\n");
    machine.prefix.WriteUserReg(kScanUtilityInstalled);
    Module& module = machine.Build();
    machine.person.InLauncher([](frmRegister& launcher) { launcher.CloseBox(); })
        .ExpectMainWindow();
    module.startUp.RunStartUp("1");
    module.launcher.Image2Picture = "C:\\calder\\brooksa\\speedsys\\brook.bmp";

    RunToTheEnd(module);

    ASSERT_EQ(machine.programs.Starts().size(), 1u);
    EXPECT_EQ(machine.programs.Starts()[0].commandLine, "C:\\calder\\brooksa\\Runnel.exe CLDR -e");
    EXPECT_EQ(machine.programs.Starts()[0].state, WindowState::MinimizedFocus);
    EXPECT_EQ(machine.exit.ends, 1);
    EXPECT_EQ(module.launcher.Image2Picture, "");
    for (const char* option : {"FileDlgUI", "FtpDlgUI", "MailDlgUI", "PrintDlgUI", "TwainUI"}) {
        EXPECT_EQ(machine.registry.Query(RegistryRoot::CurrentUser,
                                         "Software\\Fujitsu\\Scandall PRO Lite\\Settings", option),
                  RegistryValue::Number(1))
            << option;
    }
}

// With no AppFolder in the registry, the mode 2 host is started from the module's folder path as
// it stands. Half a second passes on the test clock, and no key under the scan utility's vendor is
// created.
TEST(ReturnToHost, ModeTwoRelaunchesTheFreshetHostAndCreatesNoScanUtilityKey) {
    test::TestMachine machine;
    Module& module = machine.Build();
    machine.person.InLauncher([](frmRegister& launcher) { launcher.CloseBox(); })
        .ExpectMainWindow();
    module.startUp.RunStartUp("2 1");
    double before = machine.clock.MonotonicSeconds();

    RunToTheEnd(module);

    ASSERT_EQ(machine.programs.Starts().size(), 1u);
    EXPECT_EQ(machine.programs.Starts()[0].commandLine, "c:/calder/brooksa\\Freshet.exe");
    EXPECT_EQ(machine.programs.Starts()[0].state, WindowState::MinimizedFocus);
    EXPECT_FALSE(machine.registry.KeyExists(RegistryRoot::CurrentUser, "Software\\Fujitsu"));
    EXPECT_DOUBLE_EQ(machine.clock.MonotonicSeconds() - before, 0.5);
    EXPECT_EQ(machine.exit.ends, 1);
}

// A host that fails to start is tried once, and the program still ends exactly once.
TEST(ReturnToHost, AHostThatCannotStartStillEndsTheProgram) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.config.gAppFolder = "C:\\nowhere";
    module.config.gScannerModel = 1;
    machine.programs.FailEveryStart();
    RunToTheEnd(module);
    EXPECT_EQ(machine.programs.Starts().size(), 1u);
    EXPECT_EQ(machine.exit.ends, 1);
}

TEST(ReturnToHost, TheReadyFileGoesWithTheModule) {
    test::TestMachine machine;
    Module& module = machine.BuildForReading();
    module.config.gGoTestFile = "C:\\app\\GOTEST.txt";
    machine.prefix.WriteHostFile("drive_c/app/GOTEST.txt", "");
    RunToTheEnd(module);
    EXPECT_FALSE(machine.files.FileExists("C:\\app\\GOTEST.txt"));
}

// Signal 15 ends with status 143, which is 128 plus the signal number, and Close.txt is left
// empty.
TEST(EndOnSignal, WithdrawsTheReadyFileTellsTheHostAndEndsWithTheSignalsStatus) {
    test::TestMachine machine;
    Module& module = machine.BuildForReading();
    module.config.gGoTestFile = "C:\\app\\GOTEST.txt";
    machine.prefix.WriteHostFile("drive_c/app/GOTEST.txt", "");
    EXPECT_THROW(module.shutDown.EndOnSignal(15), test::ProgramEnded);
    EXPECT_EQ(machine.exit.lastStatus, 143);
    EXPECT_FALSE(machine.files.FileExists("C:\\app\\GOTEST.txt"));
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/app/Close.txt"), "");
    EXPECT_TRUE(machine.programs.Starts().empty()) << "no host is started again";
}

} // namespace
} // namespace brook
