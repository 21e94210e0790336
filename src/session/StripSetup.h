#pragma once

#include <string>

namespace brook {

struct Form1;
struct Platform;
struct ProgramState;
class Helpers;
class RegistryOperations;
class StripLookup;

// Loads the set-up of the strips a reading uses: the right-channel strip for the sanitizer
// code and, when the operator confirms one and the skip rules allow it, a left-channel strip,
// into the session record and grid; then points the scanner driver at its source and shows
// the development timer.
class StripSetup {
public:
    StripSetup(ProgramState& state, Form1& form, Platform& platform, StripLookup& lookup,
               RegistryOperations& registry, Helpers& helpers);

    // Catalogue problems in the records read end the module the way a missing strip does.
    void LoadStripSetup();

    // The instruction text of a left strip: its file under the work folder's "engtxt", each
    // line followed by CR LF. Names that would leave that folder are refused.
    std::string ReadInstructions(const std::string& instruct) const;

private:
    void ResetSetup();
    void ReadRightStrip();
    bool LeftStripTakesPart();
    void ReadLeftStrip();
    void ReadPadFields(int firstRow, int padCount);
    void SetChartBounds();
    void PointScannerAtSource();

    ProgramState& state_;
    Form1& form_;
    Platform& platform_;
    StripLookup& lookup_;
    RegistryOperations& registry_;
    Helpers& helpers_;
};

} // namespace brook
