#pragma once

#include <cstdint>
#include <string_view>

namespace brook {

struct Platform;
struct ProgramState;
class Form5;
class Helpers;
class ShutDown;
class StripCatalogue;

// The catalogue lookup that chooses the strip record for each channel of a scan.
class StripLookup {
public:
    static constexpr std::string_view kNoStripsFound = "No Strips found!";

    StripLookup(ProgramState& state, Platform& platform, StripCatalogue& catalogue,
                Form5& stripSelection, Helpers& helpers, ShutDown& shutDown);

    bool LeftStripsExist();

    // Phase 0 asks for the right-channel strip, any other value for the left one. Leaves the
    // record to use current in gStripRecords (or the set empty) and sets gBarCodeOK. Without
    // a right strip, or with a catalogue that cannot be read, it says so, leaves an empty
    // Close.txt for the host and hands control back to it.
    void Strips1(std::int16_t strips2);

    // The right-channel lookup alone: folds gSanitizer, runs R0..R2 and positions on the
    // record to use. Throws CatalogueError.
    void FindRightStrip();

    // Tells the operator, leaves Close.txt empty for the host and returns control to it.
    [[noreturn]] void GiveUp(std::string_view message);

private:
    void RunQuery(const std::string& query, bool byName, std::string_view name);
    void PositionOnRecordToUse();

    ProgramState& state_;
    Platform& platform_;
    StripCatalogue& catalogue_;
    Form5& stripSelection_;
    Helpers& helpers_;
    ShutDown& shutDown_;
};

} // namespace brook
