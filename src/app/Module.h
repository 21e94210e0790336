#pragma once

#include "app/AccessPassword.h"
#include "app/Helpers.h"
#include "app/HostProgram.h"
#include "app/ProgramState.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "app/StringTable.h"
#include "app/frmRegister.h"
#include "catalogue/Form5.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripLookup.h"
#include "catalogue/Teststrips.h"
#include "colour/ColourConversion.h"
#include "colour/ColourSampler.h"
#include "platform/InstanceLock.h"
#include "session/Form1.h"
#include "session/PadLocator.h"
#include "session/StripSetup.h"
#include "session/TestCycle.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingsStore.h"

namespace brook {

struct Platform;

// The module's parts wired together over one platform bundle: the program's main builds one,
// and so do the scenario tests, with fakes in the bundle.
class Module {
public:
    explicit Module(Platform& platform);

    Platform& platform;
    ProgramState state;
    SettingsStore settings;
    RegistryOperations registry;
    StringTable strings;
    AccessPassword password;
    HostProgram host;
    Helpers helpers;
    StripCatalogue catalogue;
    Teststrips approvedStrips;
    Form5 stripSelection;
    frmRegister launcher;
    ShutDown shutDown;
    StripLookup lookup;
    Form1 form;
    StripSetup stripSetup;
    PadLocator padLocator;
    ColourSampler sampler;
    ColourConversion conversion;
    TestCycle cycle;
    InstanceLock instanceLock;
    StartUp startUp;
};

} // namespace brook
