#pragma once

#include <string>

namespace brook {

// Time and the window event loop, as the module's waits see them. Every pause, settle delay
// and poll goes through one instance, so a test can run hours of waiting in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds on a steady clock; never jumps, never wraps.
    virtual double MonotonicSeconds() = 0;
    // Seconds since local midnight, with fraction (0 <= t < 86400).
    virtual double TimeOfDaySeconds() = 0;
    virtual void SleepMilliseconds(int milliseconds) = 0;
    // Sleeps as long, or until something in the folder (a host path) changes, whichever
    // comes first: a wait for a file wakes when the file comes, and not ten times a second
    // in between. Without a way to watch, a plain sleep.
    virtual void SleepUntilFolderChanges(const std::string& /*folder*/, int milliseconds) {
        SleepMilliseconds(milliseconds);
    }
    // Processes the window events that are waiting, once, and returns.
    virtual void PumpEvents() = 0;
    // How often a long wait processes window events: often enough that a window on the
    // screen answers at once; with none on the screen nothing needs an answer, and waking
    // seldom keeps the waits (most of a request's time) from costing the processor.
    virtual int EventRhythmMilliseconds() { return kWindowRhythmMilliseconds; }

    static constexpr int kWindowRhythmMilliseconds = 100;
    static constexpr int kNoWindowRhythmMilliseconds = 1000;
};

} // namespace brook
