/*
 * Virtual time for tests: sleeps and Advance move the clock forward, then run each scheduled
 * action whose time has come, in time order.
 */
#include "platform/VirtualClock.h"

#include <cmath>

namespace brook {

VirtualClock::VirtualClock(double startTimeOfDaySeconds)
    : startTimeOfDay_(startTimeOfDaySeconds) {}

double VirtualClock::TimeOfDaySeconds() {
    // Wraps at one day: a 43200 s start plus 50000 s gives 6800 s.
    return std::fmod(startTimeOfDay_ + now_, 86400.0);
}

void VirtualClock::SleepMilliseconds(int milliseconds) {
    Advance(milliseconds / 1000.0);
}

void VirtualClock::PumpEvents() {
    ++pumpCount_;
    RunDueActions();
}

void VirtualClock::Advance(double seconds) {
    if (seconds > 0) {
        now_ += seconds;
    }
    RunDueActions();
}

void VirtualClock::ScheduleAfter(double seconds, std::function<void()> action) {
    scheduled_.emplace(now_ + seconds, std::move(action));
}

void VirtualClock::RunDueActions() {
    while (!scheduled_.empty() && scheduled_.begin()->first <= now_) {
        // The action is taken out before it runs, so it may schedule more; any that are already
        // due run in this same loop.
        auto action = std::move(scheduled_.begin()->second);
        scheduled_.erase(scheduled_.begin());
        action();
    }
}

} // namespace brook
