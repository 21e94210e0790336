#pragma once

#include "platform/Clock.h"

#include <functional>
#include <map>

namespace brook {

// A clock for tests: sleeping advances virtual time at once, and callbacks scheduled at a
// virtual time run when time reaches it (a fake host writing its bitmap 3 s after it was
// started, say).
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double startTimeOfDaySeconds = 12 * 3600.0);

    double MonotonicSeconds() override { return now_; }
    double TimeOfDaySeconds() override;
    void SleepMilliseconds(int milliseconds) override;
    void PumpEvents() override;

    void Advance(double seconds);
    void ScheduleAfter(double seconds, std::function<void()> action);
    int PumpCount() const { return pumpCount_; }

private:
    void RunDueActions();

    double now_ = 0.0;
    double startTimeOfDay_;
    int pumpCount_ = 0;
    std::multimap<double, std::function<void()>> scheduled_;
};

} // namespace brook
