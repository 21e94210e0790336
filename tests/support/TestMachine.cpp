/*
 * Sets up a Machine on a temporary prefix, handing it the addresses of the test's clock, program
 * starter, exit and scanner fakes. Build makes a Module for the test person, and BuildForReading
 * also fills the start-up config that a reading run needs.
 */
#include "support/TestMachine.h"

#include "session/PositionSettings.h"

namespace brook::test {

TestMachine::TestMachine()
    : TestMachine(clock) {}

TestMachine::TestMachine(Clock& otherClock)
    : machine(prefix.GetPrefix(), Registry::Mode::Live,
              {.clock = &otherClock, .programs = &programs, .exit = &exit, .scanners = &scanners})
    , files(machine.files)
    , registry(machine.registry) {
    // Lets recorded program starts carry the machine file system's current folder.
    programs.UseFolderOf(files);
}

Module& TestMachine::Build() {
    // Each Build replaces the previous Module, so references returned by earlier calls no longer
    // refer to a live Module.
    module_ = std::make_unique<Module>(machine, person);
    return *module_;
}

Module& TestMachine::BuildForReading(const std::string& appFolder) {
    Module& module = Build();
    StartUpConfig& config = module.config;
    config.gAppFolder = config.gWorkFolder = appFolder;
    // Paths use Windows separators; an appFolder of "C:\\APP" gives
    // "C:\\APP\\speedsys\\AllStrips.mdb".
    config.gStripDb = appFolder + "\\speedsys\\AllStrips.mdb";
    config.gImageFile = appFolder + "\\testoff.bmp";
    config.gWinDir = "C:\\WINDOWS";
    config.gScanner = 2;
    config.gScannerModel = 2;
    config.gDPI = 96;
    config.gDelay = 1;
    config.gSkipTimer = true;
    module.choices.gSanitizer = 1;
    files.CreateFolders(appFolder);
    // Runs after gDPI is set, since the loaded positions depend on the DPI passed.
    LoadPositionSettings(module.form, config.gDPI, module.settings, person);
    return module;
}

} // namespace brook::test
