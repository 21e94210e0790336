#pragma once

#include "platform/Clock.h"

#include <string>

namespace brook {

// Real time; pumping runs the Qt event loop once when an application object exists; a folder
// is watched with the kernel's inotify, one folder at a time, the watch kept between sleeps.
class SystemClock : public Clock {
public:
    SystemClock() = default;
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    double MonotonicSeconds() override;
    double TimeOfDaySeconds() override;
    void SleepMilliseconds(int milliseconds) override;
    void SleepUntilFolderChanges(const std::string& folder, int milliseconds) override;
    void PumpEvents() override;
    int EventRhythmMilliseconds() override;

private:
    bool Watch(const std::string& folder);

    int inotify_ = -1;
    int watch_ = -1;
    std::string watched_;
};

} // namespace brook
