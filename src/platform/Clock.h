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
};

} // namespace brook
