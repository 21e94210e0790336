#include "session/StripReading.h"

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "session/StripSetup.h"
#include "session/TestCycle.h"

namespace brook {
namespace {

constexpr int kPauseMilliseconds = 100;
constexpr std::int16_t kSecondsBetweenPasses = 5;

ReadingOutcome::Kind KindOf(LookupOutcome::Kind lookup) {
    return lookup == LookupOutcome::Kind::NoStrip ? ReadingOutcome::Kind::NoStrip
                                                  : ReadingOutcome::Kind::CatalogueProblem;
}

} // namespace

StripReading::StripReading(ProgramState& state, StripSetup& setup, TestCycle& cycle,
                           Helpers& helpers)
    : state_(state)
    , setup_(setup)
    , cycle_(cycle)
    , helpers_(helpers) {}

ReadingOutcome StripReading::ReadRequest() {
    ReadingOutcome outcome;
    state_.gCalibrate = false;
    if (LookupOutcome setup = setup_.LoadStripSetup(); !setup.found()) {
        outcome.Note(KindOf(setup.kind), setup.message);
        return outcome;
    }
    state_.gSecondPass = false;
    state_.gCalibrate = false;
    cycle_.DoubleScan();
    state_.gCalibrate = false;
    outcome.Note(cycle_.GetResults());
    helpers_.PumpAndSleep(kPauseMilliseconds);
    if (outcome.kind == ReadingOutcome::Kind::ImageUnreadable || state_.gScannerModel == 1) {
        return outcome;
    }
    helpers_.WaitSeconds(kSecondsBetweenPasses);
    state_.gSecondPass = true;
    cycle_.DoubleScan();
    state_.gCalibrate = false;
    outcome.Note(cycle_.GetResults());
    return outcome;
}

} // namespace brook
