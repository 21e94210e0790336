#pragma once

#include "platform/DetachedProgramStarter.h"
#include "platform/FileSystem.h"
#include "platform/FixedScreen.h"
#include "platform/Platform.h"
#include "platform/Prefix.h"
#include "platform/ProcessExit.h"
#include "platform/Registry.h"
#include "platform/SaneScannerSources.h"
#include "platform/VirtualClock.h"

namespace brook {

// Parts of a machine that the caller owns instead of the defaults; null takes the default.
struct MachineParts {
    Clock* clock = nullptr;
    ProgramStarter* programs = nullptr;
    Screen* screen = nullptr;
    ProgramExit* exit = nullptr;
    ScannerSources* scanners = nullptr;
};

// The one place a run's platform is put together. The file system and the registry always
// come from the prefix; the clock, program starter, screen and program end are the headless
// ones (a virtual clock, detached starts, the standard screen, the process's own end) and the
// scanners are SANE's, unless the caller hands in its own. Every program and every test builds its
// bundle here.
class Machine {
public:
    Machine(const Prefix& prefix, Registry::Mode registryMode, MachineParts parts = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The bundle for the module, with the person who answers its dialogs.
    Platform With(Dialogs& person);

    FileSystem files;
    Registry registry;

private:
    VirtualClock virtualClock_;
    DetachedProgramStarter detachedStarter_{files};
    FixedScreen standardScreen_ = FixedScreen::Standard();
    ProcessExit processExit_;
    SaneScannerSources saneScanners_;
    MachineParts parts_;
};

} // namespace brook
