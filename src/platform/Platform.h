#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/ProgramExit.h"
#include "platform/ProgramStarter.h"
#include "platform/Registry.h"
#include "platform/ScannerSources.h"
#include "platform/Screen.h"

namespace brook {

// The facilities the module reaches the machine through, handed on as one bundle of
// references. A Machine owns them (or the program's main or a test that handed in its own),
// and they outlive everything that uses the bundle.
struct Platform {
    Clock& clock;
    FileSystem& files;
    Registry& registry;
    ProgramStarter& programs;
    Dialogs& person;
    Screen& screen;
    ScannerSources& scanners;
    ProgramExit& exit;
};

} // namespace brook
