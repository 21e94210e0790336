#include "platform/StoppingClock.h"

namespace brook {

StoppingClock::StoppingClock(Clock& inner, std::function<int()> pending)
    : inner_(inner)
    , pending_(std::move(pending)) {}

void StoppingClock::CheckNow() {
    if (stopping_ || !onStop_) {
        return;
    }
    if (int signal = pending_(); signal != 0) {
        // The handler may wait itself (the orderly end pauses like any step): once only.
        stopping_ = true;
        onStop_(signal);
    }
}

void StoppingClock::SleepMilliseconds(int milliseconds) {
    inner_.SleepMilliseconds(milliseconds);
    CheckNow();
}

void StoppingClock::SleepUntilFolderChanges(const std::string& folder, int milliseconds) {
    inner_.SleepUntilFolderChanges(folder, milliseconds);
    CheckNow();
}

void StoppingClock::PumpEvents() {
    inner_.PumpEvents();
    CheckNow();
}

} // namespace brook
