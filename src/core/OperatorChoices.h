#pragma once

#include <cstdint>
#include <string>

namespace brook {

// What the session changes after start-up and keeps from one reading to the next: the
// launcher's and the main window's choices (calibration mode, the sanitizer the window works
// with, which the host's requests replace), the scanner's command and profile values as the
// operator last set them, and the window's marks (bar code accepted, charts edited).
struct OperatorChoices {
    std::int16_t gSanitizer = 0; // 1 chlorine, 2 bromine, 3 biguanide, 5+ kept as given
    bool gWantBorate = false;    // a Borate left strip may take part
    bool gCalibrate = false;     // calibration mode: the operator's readings, no host cycle
    bool gChartEdited = false;   // a chart cell was changed and not saved
    bool gBarCodeOK = false;     // the bar code (or a strip lookup) was accepted: tests may start
    std::string gScanCommand;    // the host program that scans, with its arguments
    std::string gScannerFilesFolder; // where the scanner's profile was last installed or written
    std::string gBright;             // the scanner brightness read from its profile
    std::string gGamma;              // the scanner gamma read from its profile
};

} // namespace brook
