#pragma once

#include "platform/Clock.h"

#include <functional>

namespace brook {

// A clock that also notices a request to stop: after every sleep and round of events it asks
// `pending` and, when a stop is asked for, calls the stop handler once. The module spends its
// time in waits, so a stop is seen within a second wherever it is.
class StoppingClock : public Clock {
public:
    StoppingClock(Clock& inner, std::function<int()> pending);

    // Set once the handler's owner exists (the module is built over this clock).
    void OnStop(std::function<void(int)> handler) { onStop_ = std::move(handler); }
    // Looks now; for an event loop that waits without this clock (a window open).
    void CheckNow();

    double MonotonicSeconds() override { return inner_.MonotonicSeconds(); }
    double TimeOfDaySeconds() override { return inner_.TimeOfDaySeconds(); }
    void SleepMilliseconds(int milliseconds) override;
    void SleepUntilFolderChanges(const std::string& folder, int milliseconds) override;
    void PumpEvents() override;
    int EventRhythmMilliseconds() override { return inner_.EventRhythmMilliseconds(); }

private:
    Clock& inner_;
    std::function<int()> pending_;
    std::function<void(int)> onStop_;
    bool stopping_ = false;
};

} // namespace brook
