#pragma once

#include "catalogue/LookupOutcome.h"
#include "session/ReadingOutcome.h"

#include <cstdint>

namespace brook {

struct Form1;
struct StartUpConfig;
struct OperatorChoices;
struct ReadingRecord;
class FileWaits;
class HostProgram;
class StripSetup;
class TestCycle;

// The reading of one request, as the host cycle makes it and brookscan-eval repeats it for a
// saved tray: the strip set-up, a scan through the host and its evaluation, and for scanner
// models other than 1 a second scan and evaluation five seconds later. The outcome says how
// it ended; the grid and ResultText hold the reading.
class StripReading {
public:
    StripReading(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                 Form1& form, StripSetup& setup, TestCycle& cycle, HostProgram& host,
                 FileWaits& fileWaits);

    // The strips for the request's sanitizer code. Without a strip nothing is scanned. An
    // image that cannot be read ends the reading at that pass; other failures are reported
    // and the reading goes on as the cycle does.
    ReadingOutcome ReadRequest(std::int16_t sanitizer);
    // SCAN STRIP: the same in calibration mode, with the operator's own passes (for scanner
    // model 1 the colours then stay as sampled for RECALCULATE).
    ReadingOutcome ScanStrip(std::int16_t sanitizer);
    // RECALCULATE: the strip set-up again, then the saved image evaluated again.
    ReadingOutcome Recalculate(std::int16_t sanitizer);
    // A scan through the host for the picture alone (Manual Pad Set). ImageNotArrived when
    // the operator stops waiting for the image; ScanNotTaken when the last image could not be
    // deleted (the operator was told).
    ReadingOutcome ScanPicture();

private:
    ReadingOutcome OperatorPass();
    static ReadingOutcome FromLookup(const LookupOutcome& lookup);

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    StripSetup& setup_;
    TestCycle& cycle_;
    HostProgram& host_;
    FileWaits& fileWaits_;
};

} // namespace brook
