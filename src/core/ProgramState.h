#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

// The program-wide state: one instance from start to end, passed by reference to everything
// that reads or writes it. Field names are the module's own, so every procedure reads as its
// description does.
struct ProgramState {
    static constexpr std::string_view gAppName = "Brook III Module";
    static constexpr std::string_view gProductKey = "Software\\BrookIII";

    // Start-up: command line, settings and registry.
    std::int16_t gScanner = 0;      // scanner kind 0..6
    std::int16_t gScannerModel = 0; // 2 for kinds 3 and 6, else the kind
    std::int16_t gSanitizer = 0;    // 1 chlorine, 2 bromine, 3 biguanide, 5+ kept as given
    bool gWantBorate = false;
    bool gSkipTimer = false;
    std::string gLaunchMode; // last character of word 1; "P" selects customer-profile mode
    std::string gAppFolder;
    bool gAppFolderDefaulted = false;
    std::string gStripDb;
    std::string gWinDir;
    std::int16_t gDPI = 0;
    std::string gBrandWord;
    std::int16_t gBrandOffset = 0;

    // Launcher and start sequence.
    std::string gWorkFolder;
    std::string gScanCommand;
    double gDelay = 0.0; // settle delay in seconds; waits use it rounded to whole seconds
    std::string gOsName;
    std::string gScannerFilesFolder;
    std::string gBright;
    std::string gGamma;
    bool gScannerNotAttached = false;
    bool gCalibrate = false;
    std::string gCloseFile;
    std::string gResultsFile;
    std::string gImageFile;
    std::string gGoScanFile;
    std::string gGoTestFile;

    // Shared by the main scan window's steps.
    std::int16_t gStripPhase = 0; // 0 one strip; 2 two strips, right in work; 3 left in work
    bool gSecondPass = false;
    std::int16_t gSetupDone = 0;
    bool gTrayOut = false;
    bool gChartEdited = false;
    bool gBarCodeOK = false;
    std::string gStripName;
    std::int16_t gStripDelay = 0;

    // The colour sampler's pass counter and flag: the pad locator stores the strip positions
    // only while a sampling pass was cut short (pass 1 with the flag set).
    std::int16_t SamplePass = 0;
    bool SampleFlag = false;

    // The launch mode "P" in either case.
    bool CustomerProfileMode() const { return gLaunchMode == "P" || gLaunchMode == "p"; }
};

} // namespace brook
