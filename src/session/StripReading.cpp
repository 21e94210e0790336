/*
 * Drives a strip reading through the strip set-up, the test cycle's scan and evaluation steps and
 * the host program, merging each step's ReadingOutcome into one with Note. ReadRequest is the
 * unattended path, ScanStrip makes the operator's passes in calibration mode, and Recalculate
 * evaluates the saved image again. ScanPicture only takes a picture. Every path except ScanPicture
 * loads the strip set-up first and returns at once when the lookup finds nothing.
 */
#include "session/StripReading.h"

#include "core/FileWaits.h"
#include "core/HostProgram.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "session/StripSetup.h"
#include "session/TestCycle.h"

namespace brook {
namespace {

constexpr int kPauseMilliseconds = 100;
// This is the wait between the first and second pass of a reading.
constexpr std::int16_t kSecondsBetweenPasses = 5;

} // namespace

StripReading::StripReading(const StartUpConfig& config, OperatorChoices& choices,
                           ReadingRecord& record, Form1& form, StripSetup& setup, TestCycle& cycle,
                           HostProgram& host, FileWaits& fileWaits)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form)
    , setup_(setup)
    , cycle_(cycle)
    , host_(host)
    , fileWaits_(fileWaits) {}

// Any lookup kind other than NoStrip maps to CatalogueProblem, so the result always needs a hand
// back.
ReadingOutcome StripReading::FromLookup(const LookupOutcome& lookup) {
    ReadingOutcome outcome;
    outcome.Note(lookup.kind == LookupOutcome::Kind::NoStrip
                     ? ReadingOutcome::Kind::NoStrip
                     : ReadingOutcome::Kind::CatalogueProblem,
                 lookup.message);
    return outcome;
}

// gCalibrate is set false again before each cycle step, so each step runs outside calibration mode
// whatever the previous step left.
ReadingOutcome StripReading::ReadRequest(std::int16_t sanitizer) {
    ReadingOutcome outcome;
    choices_.gCalibrate = false;
    if (LookupOutcome setup = setup_.LoadStripSetup(sanitizer); !setup.found()) {
        return FromLookup(setup);
    }
    record_.gSecondPass = false;
    choices_.gCalibrate = false;
    // A first DoubleScan that fails ends the reading before any evaluation.
    if (outcome.Note(cycle_.DoubleScan()); !outcome.HasResults()) {
        return outcome;
    }
    choices_.gCalibrate = false;
    outcome.Note(cycle_.GetResults());
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    // A model 1 scanner makes one pass, and a stopping outcome also ends the reading here.
    // Failures such as PadsNotFound still go on to the second pass.
    if (outcome.Stopped() || config_.gScannerModel == 1) {
        return outcome;
    }
    fileWaits_.WaitSeconds(kSecondsBetweenPasses);
    record_.gSecondPass = true;
    // The second pass is noted on top of the first pass's outcome, so an earlier failure stays
    // unless the new one is a stopping kind.
    if (ReadingOutcome scanned = cycle_.DoubleScan(); !scanned.HasResults()) {
        outcome.Note(scanned);
        return outcome;
    }
    choices_.gCalibrate = false;
    outcome.Note(cycle_.GetResults());
    return outcome;
}

// One operator pass deletes the old image, starts the host's scan, waits for the image and the
// configured delay, then evaluates in calibration mode. RECALCULATE is shown before the
// evaluation.
ReadingOutcome StripReading::OperatorPass() {
    if (ReadingOutcome removed = cycle_.RemoveOldScan(); !removed.HasResults()) {
        return removed;
    }
    host_.StartScan();
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    if (ReadingOutcome image = cycle_.WaitForImage(); !image.HasResults()) {
        return image;
    }
    fileWaits_.WaitDelay(config_.gDelay);
    if (config_.gScannerModel == 1) {
        host_.StartEndOfModeOne();
    }
    form_.Adjust0.visible = true;
    choices_.gCalibrate = true;
    ReadingOutcome outcome = cycle_.GetResults();
    if (config_.gScannerModel == 1) {
        form_.ManualColor = true;
    }
    return outcome;
}

ReadingOutcome StripReading::ScanPicture() {
    choices_.gScanCommand = HostProgram::RunnelScanCommand(config_.gAppFolder);
    if (ReadingOutcome removed = cycle_.RemoveOldScan(); !removed.HasResults()) {
        return removed;
    }
    host_.StartScan();
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    return cycle_.WaitForImage();
}

ReadingOutcome StripReading::Recalculate(std::int16_t sanitizer) {
    if (LookupOutcome setup = setup_.LoadStripSetup(sanitizer); !setup.found()) {
        return FromLookup(setup);
    }
    return cycle_.GetResults();
}

// A second operator pass follows five seconds later, unless the image never arrived, the scanner
// is model 1, or gSecondPass was already set during the first pass.
ReadingOutcome StripReading::ScanStrip(std::int16_t sanitizer) {
    if (LookupOutcome setup = setup_.LoadStripSetup(sanitizer); !setup.found()) {
        return FromLookup(setup);
    }
    record_.gSecondPass = false;
    choices_.gScanCommand = HostProgram::RunnelScanCommand(config_.gAppFolder);
    ReadingOutcome outcome = OperatorPass();
    if (outcome.kind == ReadingOutcome::Kind::ImageNotArrived || record_.gSecondPass ||
        config_.gScannerModel == 1) {
        return outcome;
    }
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    fileWaits_.WaitSeconds(kSecondsBetweenPasses);
    choices_.gCalibrate = true;
    record_.gSecondPass = true;
    outcome.Note(OperatorPass());
    return outcome;
}

} // namespace brook
