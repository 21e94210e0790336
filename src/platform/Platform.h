#pragma once

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/OperatorInterface.h"
#include "platform/ProgramExit.h"
#include "platform/ProgramStarter.h"
#include "platform/Registry.h"
#include "platform/Screen.h"

namespace brook {

// The facilities the module reaches the machine through, handed in as one bundle. The
// objects are owned by whoever builds the bundle (the program's main or a test) and outlive
// everything that uses it.
struct Platform {
    Clock& clock;
    FileSystem& files;
    Registry& registry;
    ProgramStarter& programs;
    OperatorInterface& person;
    Screen& screen;
    ProgramExit& exit;
};

} // namespace brook
