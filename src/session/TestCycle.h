#pragma once

#include "session/ReadingOutcome.h"

#include <string_view>

namespace brook {

struct Form1;
struct Platform;
struct ProgramState;
class ColourConversion;
class ColourSampler;
class Helpers;
class HostProgram;
class PadLocator;

// The scan and evaluation steps of a reading: have the host scan the tray into the image
// file, then locate, sample and convert.
class TestCycle {
public:
    // The start of the message for an image that cannot be decoded.
    static constexpr std::string_view kImageUnreadable = "The scanned image ";
    static constexpr std::string_view kPadsNotFound =
        "Did Not Find Pad Locations! Reposition Test Strip.";

    TestCycle(ProgramState& state, Form1& form, Platform& platform, Helpers& helpers,
              HostProgram& host, PadLocator& locator, ColourSampler& sampler,
              ColourConversion& conversion);

    // One scan through the host: the old image is deleted, the scan command started, and the
    // module waits for the new image.
    void DoubleScan();
    // Loads the image and evaluates it. An image that cannot be read, or missing pads in
    // operator mode, stop the evaluation; a missing white reference or missing pads in the
    // cycle are reported and the evaluation goes on. The operator is told of each.
    ReadingOutcome GetResults();

private:
    bool LoadImage(ReadingOutcome& outcome);

    ProgramState& state_;
    Form1& form_;
    Platform& platform_;
    Helpers& helpers_;
    HostProgram& host_;
    PadLocator& locator_;
    ColourSampler& sampler_;
    ColourConversion& conversion_;
};

} // namespace brook
