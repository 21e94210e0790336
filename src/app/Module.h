#pragma once

#include "app/AccessPassword.h"
#include "app/ShutDown.h"
#include "app/StartSequence.h"
#include "app/StartUp.h"
#include "app/StringTable.h"
#include "app/frmRegister.h"
#include "catalogue/Form5.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripLookup.h"
#include "catalogue/Teststrips.h"
#include "core/FileWaits.h"
#include "core/HostProgram.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/InstanceLock.h"
#include "platform/Platform.h"
#include "scanner/ScannerFiles.h"
#include "scanner/ScannerSession.h"
#include "session/BrightnessBox.h"
#include "session/ChartSaving.h"
#include "session/ColourConversion.h"
#include "session/ColourSampler.h"
#include "session/Form1.h"
#include "session/HostCycle.h"
#include "session/ManualPadLine.h"
#include "session/PadLocator.h"
#include "session/PositionBars.h"
#include "session/ReadingRecord.h"
#include "session/ScanWindow.h"
#include "session/StripReading.h"
#include "session/StripSetup.h"
#include "session/TestCycle.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingsStore.h"

namespace brook {

class Machine;
class OperatorInterface;

// The module's parts wired together over one machine: the programs build one, and so do the
// scenario tests, with fakes among the machine's parts and a scripted person.
class Module {
public:
    Module(Machine& machine, OperatorInterface& person);

    Platform platform;
    OperatorInterface& person;
    // The state, by lifetime: how the run was started (read-only once the main window is
    // up), what the session chose, and the reading in work (for the session's steps only).
    StartUpConfig config;
    OperatorChoices choices;
    ReadingRecord record;
    SettingsStore settings;
    RegistryOperations registry;
    StringTable strings;
    AccessPassword password;
    HostProgram host;
    FileWaits fileWaits;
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
    StripReading reading;
    ChartSaving chartSaving;
    HostCycle hostCycle;
    ScannerFiles scannerFiles;
    ScannerSession scanner;
    PositionBars positionBars;
    BrightnessBox brightnessBox;
    ManualPadLine manualPadLine;
    ScanWindow mainWindow;
    StartSequence startSequence;
    InstanceLock instanceLock;
    StartUp startUp;
};

} // namespace brook
