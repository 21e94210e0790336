#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

// The record of the reading in work, shared by its steps (strip set-up, pad locator, colour
// sampler, conversion, chart saving): set up anew for every reading, seen nowhere outside the
// session.
struct ReadingRecord {
    // The strip name before any set-up, as the main window starts with it.
    static constexpr std::string_view kInitialStripName = "Aquachek Silver 7";

    // The reading's sanitizer code: the request's, as the strip lookup folded it (4 and 7 read
    // as chlorine, 5 and 6 as bromine).
    std::int16_t gSanitizer = 0;
    std::int16_t gStripPhase = 0; // 0 one strip; 2 two strips, right in work; 3 left in work
    bool gSecondPass = false;     // the second scan of a two-pass reading is in work
    std::int16_t gSetupDone = 0;  // 1 once a strip set-up has been loaded in this window
    bool gTrayOut = false;        // the tray message was given: no white reference found
    std::string gStripName{kInitialStripName}; // the right strip set up
    std::int16_t gStripDelay = 0;              // its development time in seconds, for the timer

    // The colour sampler's pass counter and flag: the pad locator stores the strip positions
    // only while a sampling pass was cut short (pass 1 with the flag set).
    std::int16_t SamplePass = 0;
    bool SampleFlag = false;
};

} // namespace brook
