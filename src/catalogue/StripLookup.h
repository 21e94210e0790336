#pragma once

#include "catalogue/LookupOutcome.h"

#include <cstdint>
#include <string_view>

namespace brook {

struct CurrentRecords;
struct ProgramState;
class Form5;
class StripCatalogue;
class StripSelectionDisplay;

// The catalogue lookup that chooses the strip record for each channel of a scan.
class StripLookup {
public:
    static constexpr std::string_view kNoStripsFound = "No Strips found!";

    StripLookup(ProgramState& state, CurrentRecords& records, StripCatalogue& catalogue,
                Form5& stripSelection, StripSelectionDisplay& display);

    bool LeftStripsExist();

    // Phase 0 asks for the right-channel strip, any other value for the left one. Leaves the
    // record to use current in gStripRecords (or the set empty) and sets gBarCodeOK. Without
    // a right strip, or with a catalogue that cannot be read, it says which; the caller tells
    // the operator and hands control back to the host.
    LookupOutcome Strips1(std::int16_t strips2);

    // The right-channel lookup alone: folds gSanitizer, runs R0..R2 and positions on the
    // record to use. Throws CatalogueError.
    void FindRightStrip();

private:
    void FindLeftStrip();
    void RunQuery(const std::string& query, bool byName, std::string_view name);
    void PositionOnRecordToUse();

    ProgramState& state_;
    CurrentRecords& records_;
    StripCatalogue& catalogue_;
    Form5& stripSelection_;
    StripSelectionDisplay& display_;
};

} // namespace brook
