#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

// How this run of the module was started and where it works: the command line, the folders,
// the scanner kind and model, the screen and brand. Start-up, the launcher and the start
// sequence fill it in; from the main window on it is only read (every step gets it as const&).
// Field names are the module's own, so every procedure reads as its description does.
struct StartUpConfig {
    static constexpr std::string_view gAppName = "Brook III Module";
    static constexpr std::string_view gProductKey = "Software\\BrookIII";

    // Command line, settings and registry.
    std::int16_t gScanner = 0;      // scanner kind 0..6
    std::int16_t gScannerModel = 0; // 2 for kinds 3 and 6, else the kind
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
    double gDelay = 0.0; // settle delay in seconds; waits use it rounded to whole seconds
    std::string gOsName;
    bool gScannerNotAttached = false;
    std::string gCloseFile;
    std::string gResultsFile;
    std::string gImageFile;
    std::string gGoScanFile;
    std::string gGoTestFile;

    // The launch mode "P" in either case.
    bool CustomerProfileMode() const { return gLaunchMode == "P" || gLaunchMode == "p"; }
};

} // namespace brook
