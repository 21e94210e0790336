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
#include "platform/WineRegistryChannel.h"

#include <filesystem>
#include <memory>

namespace brook {

// Parts of a machine that the caller owns instead of the defaults; null takes the default.
struct MachineParts {
    Clock* clock = nullptr;
    ProgramStarter* programs = nullptr;
    Screen* screen = nullptr;
    ProgramExit* exit = nullptr;
    ScannerSources* scanners = nullptr;
    // The module's Windows helper for a Wine prefix; empty takes brook-wine.exe beside the
    // running program (or in its lib/brookscan when installed).
    std::filesystem::path wineHelper;
};

// The one place a run's platform is put together. The file system and the registry always
// come from the prefix; the clock, program starter, screen and program end are the headless
// ones (a virtual clock, detached starts, the standard screen, the process's own end) and the
// scanners are SANE's, unless the caller hands in its own. Every program and every test builds its
// bundle here. A Wine prefix (one whose registry Wine wrote) gets the Windows helper: the
// registry goes through Wine while a wineserver runs, and Windows programs start through it
// with their window state.
class Machine {
    // Before the registry, which holds on to it.
    std::filesystem::path wineHelper_;
    std::unique_ptr<WineRegistryChannel> wineRegistry_;

public:
    Machine(const Prefix& prefix, Registry::Mode registryMode, const MachineParts& parts = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The bundle for the module, with the person who answers its dialogs.
    Platform With(Dialogs& person);

    FileSystem files;
    Registry registry;

private:
    VirtualClock virtualClock_;
    DetachedProgramStarter detachedStarter_{files, wineHelper_};
    FixedScreen standardScreen_ = FixedScreen::Standard();
    ProcessExit processExit_;
    SaneScannerSources saneScanners_;
    MachineParts parts_;
};

} // namespace brook
