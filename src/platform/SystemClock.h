#pragma once

#include "platform/Clock.h"

namespace brook {

// Real time; pumping runs the Qt event loop once when an application object exists.
class SystemClock : public Clock {
public:
    double MonotonicSeconds() override;
    double TimeOfDaySeconds() override;
    void SleepMilliseconds(int milliseconds) override;
    void PumpEvents() override;
};

} // namespace brook
