#pragma once

#include "session/ReadingOutcome.h"

namespace brook {

struct ProgramState;
class Helpers;
class StripSetup;
class TestCycle;

// The reading of one request, as the host cycle makes it and brookscan-eval repeats it for a
// saved tray: the strip set-up, a scan through the host and its evaluation, and for scanner
// models other than 1 a second scan and evaluation five seconds later. The outcome says how
// it ended; the grid and ResultText hold the reading.
class StripReading {
public:
    StripReading(ProgramState& state, StripSetup& setup, TestCycle& cycle, Helpers& helpers);

    // Without a strip nothing is scanned. An image that cannot be read ends the reading at
    // that pass; other failures are reported and the reading goes on as the cycle does.
    ReadingOutcome ReadRequest();

private:
    ProgramState& state_;
    StripSetup& setup_;
    TestCycle& cycle_;
    Helpers& helpers_;
};

} // namespace brook
