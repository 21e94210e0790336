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
    programs.UseFolderOf(files);
}

Module& TestMachine::Build() {
    module_ = std::make_unique<Module>(machine, person);
    return *module_;
}

Module& TestMachine::BuildForReading(const std::string& appFolder) {
    Module& module = Build();
    ProgramState& state = module.state;
    state.gAppFolder = state.gWorkFolder = appFolder;
    state.gStripDb = appFolder + "\\speedsys\\AllStrips.mdb";
    state.gImageFile = appFolder + "\\testoff.bmp";
    state.gWinDir = "C:\\WINDOWS";
    state.gScanner = 2;
    state.gScannerModel = 2;
    state.gSanitizer = 1;
    state.gDPI = 96;
    state.gDelay = 1;
    state.gSkipTimer = true;
    files.CreateFolders(appFolder);
    LoadPositionSettings(module.form, state, module.settings, person);
    return module;
}

} // namespace brook::test
