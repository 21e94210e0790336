#include "session/StripReading.h"

#include "core/FileWaits.h"
#include "core/HostProgram.h"
#include "core/ProgramState.h"
#include "session/Form1.h"
#include "session/StripSetup.h"
#include "session/TestCycle.h"

namespace brook {
namespace {

constexpr int kPauseMilliseconds = 100;
constexpr std::int16_t kSecondsBetweenPasses = 5;

} // namespace

StripReading::StripReading(ProgramState& state, Form1& form, StripSetup& setup, TestCycle& cycle,
                           HostProgram& host, FileWaits& fileWaits)
    : state_(state)
    , form_(form)
    , setup_(setup)
    , cycle_(cycle)
    , host_(host)
    , fileWaits_(fileWaits) {}

ReadingOutcome StripReading::FromLookup(const LookupOutcome& lookup) {
    ReadingOutcome outcome;
    outcome.Note(lookup.kind == LookupOutcome::Kind::NoStrip
                     ? ReadingOutcome::Kind::NoStrip
                     : ReadingOutcome::Kind::CatalogueProblem,
                 lookup.message);
    return outcome;
}

ReadingOutcome StripReading::ReadRequest() {
    ReadingOutcome outcome;
    state_.gCalibrate = false;
    if (LookupOutcome setup = setup_.LoadStripSetup(); !setup.found()) {
        return FromLookup(setup);
    }
    state_.gSecondPass = false;
    state_.gCalibrate = false;
    if (outcome.Note(cycle_.DoubleScan()); !outcome.HasResults()) {
        return outcome;
    }
    state_.gCalibrate = false;
    outcome.Note(cycle_.GetResults());
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    if (outcome.kind == ReadingOutcome::Kind::ImageUnreadable ||
        outcome.kind == ReadingOutcome::Kind::ScanNotTaken || state_.gScannerModel == 1) {
        return outcome;
    }
    fileWaits_.WaitSeconds(kSecondsBetweenPasses);
    state_.gSecondPass = true;
    if (ReadingOutcome scanned = cycle_.DoubleScan(); !scanned.HasResults()) {
        outcome.Note(scanned);
        return outcome;
    }
    state_.gCalibrate = false;
    outcome.Note(cycle_.GetResults());
    return outcome;
}

ReadingOutcome StripReading::OperatorPass() {
    if (ReadingOutcome removed = cycle_.RemoveOldScan(); !removed.HasResults()) {
        return removed;
    }
    host_.StartScan();
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    cycle_.WaitForImage();
    fileWaits_.WaitDelay(state_.gDelay);
    if (state_.gScannerModel == 1) {
        host_.StartEndOfModeOne();
    }
    form_.Adjust0.visible = true;
    state_.gCalibrate = true;
    ReadingOutcome outcome = cycle_.GetResults();
    if (state_.gScannerModel == 1) {
        form_.ManualColor = true;
    }
    return outcome;
}

bool StripReading::ScanPicture() {
    state_.gScanCommand = HostProgram::RunnelScanCommand(state_.gAppFolder);
    if (!cycle_.RemoveOldScan().HasResults()) {
        return false;
    }
    host_.StartScan();
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    cycle_.WaitForImage();
    return true;
}

ReadingOutcome StripReading::Recalculate() {
    if (LookupOutcome setup = setup_.LoadStripSetup(); !setup.found()) {
        return FromLookup(setup);
    }
    return cycle_.GetResults();
}

ReadingOutcome StripReading::ScanStrip() {
    if (LookupOutcome setup = setup_.LoadStripSetup(); !setup.found()) {
        return FromLookup(setup);
    }
    state_.gSecondPass = false;
    state_.gScanCommand = HostProgram::RunnelScanCommand(state_.gAppFolder);
    ReadingOutcome outcome = OperatorPass();
    if (state_.gSecondPass || state_.gScannerModel == 1) {
        return outcome;
    }
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
    fileWaits_.WaitSeconds(kSecondsBetweenPasses);
    state_.gCalibrate = true;
    state_.gSecondPass = true;
    outcome.Note(OperatorPass());
    return outcome;
}

} // namespace brook
