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
    bool gWantBorate = false;
    bool gCalibrate = false;
    bool gChartEdited = false;
    bool gBarCodeOK = false;
    std::string gScanCommand;
    std::string gScannerFilesFolder;
    std::string gBright;
    std::string gGamma;
};

} // namespace brook
