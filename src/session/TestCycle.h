#pragma once

#include "session/ReadingOutcome.h"

#include <string_view>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
struct OperatorChoices;
struct ReadingRecord;
class ColourConversion;
class ColourSampler;
class FileWaits;
class HostProgram;
class PadLocator;

// The scan and evaluation steps of a reading: have the host scan the tray into the image
// file, then locate, sample and convert.
class TestCycle {
public:
    // The start of the message for an image that cannot be decoded.
    static constexpr std::string_view kImageUnreadable = "The scanned image ";
    // The start of the message for an old image that cannot be deleted before a scan.
    static constexpr std::string_view kOldScanKept = "The last scan ";
    static constexpr std::string_view kPadsNotFound =
        "Did Not Find Pad Locations! Reposition Test Strip.";
    // Asked after every two minutes without an image from the host's scan.
    static constexpr std::string_view kNoImageQuestion =
        "No image arrived from the scanner. Keep waiting?";
    static constexpr double kImageWaitSeconds = 120.0;
    // A scan that has not grown for this long is taken as the host left it.
    static constexpr double kStalledSeconds = 10.0;

    TestCycle(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
              Form1& form, Platform& platform, FileWaits& fileWaits, HostProgram& host,
              PadLocator& locator, ColourSampler& sampler, ColourConversion& conversion);

    // The old image deleted before a scan; an image that cannot be deleted is told to the
    // operator and the outcome says no scan can be taken.
    ReadingOutcome RemoveOldScan();
    // One scan through the host: the old image is deleted, the scan command started, and the
    // module waits for the new image. When the operator stops waiting for it the outcome is
    // ImageNotArrived, which the request loop reports as its file error 53. When the old
    // image cannot be deleted nothing is started, and the outcome says so.
    ReadingOutcome DoubleScan();
    // The wait for the image alone, without processing window events: until it exists and is
    // as long as its headers say. The outcome is ImageNotArrived when the operator stops it.
    ReadingOutcome WaitForImage();
    // Loads the image and evaluates it. An image that cannot be read, or missing pads in
    // operator mode, stop the evaluation; a missing white reference or missing pads in the
    // cycle are reported and the evaluation goes on. The operator is told of each.
    ReadingOutcome GetResults();

private:
    bool LoadImage(ReadingOutcome& outcome);
    void WaitUntilWhole();
    static constexpr int kWholePollMilliseconds = 50;

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    Platform& platform_;
    FileWaits& fileWaits_;
    HostProgram& host_;
    PadLocator& locator_;
    ColourSampler& sampler_;
    ColourConversion& conversion_;
};

} // namespace brook
