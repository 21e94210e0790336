#pragma once

#include "catalogue/LookupOutcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

struct StartUpConfig;
class Form5;
class StripCatalogue;
class StripSelectionDisplay;

// The catalogue lookup that chooses the strip record for each channel of a scan.
class StripLookup {
public:
    static constexpr std::string_view kNoStripsFound = "No Strips found!";

    StripLookup(const StartUpConfig& config, StripCatalogue& catalogue, Form5& stripSelection,
                StripSelectionDisplay& display);

    bool LeftStripsExist();

    // Phase 0 asks for the right-channel strip of the sanitizer code, any other value for the
    // left one. The outcome holds the records positioned on the one to use (or none chosen)
    // and the folded sanitizer code. Without a right strip, or with a catalogue that cannot be
    // read, it says which; the caller tells the operator and hands control back to the host.
    LookupOutcome Strips1(std::int16_t strips2, std::int16_t sanitizer);

    // The right-channel lookup alone: folds the sanitizer code, runs R0..R2 and positions on
    // the record to use. Throws CatalogueError.
    LookupOutcome FindRightStrip(std::int16_t sanitizer);

private:
    LookupOutcome FindLeftStrip(std::int16_t sanitizer);
    LookupOutcome RunQuery(const std::string& query, bool byName, std::string_view name,
                           std::int16_t sanitizer);
    static void PositionOnRecordToUse(LookupOutcome& found);

    const StartUpConfig& config_;
    StripCatalogue& catalogue_;
    Form5& stripSelection_;
    StripSelectionDisplay& display_;
};

} // namespace brook
