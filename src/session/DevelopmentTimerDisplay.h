#pragma once

#include <cstdint>
#include <string>

namespace brook {

// What the strip development timer shows and times.
struct DevelopmentTimerRequest {
    std::string stripName;
    std::int16_t delaySeconds = 0;
    std::int16_t sanitizer = 0;
    std::int16_t scannerModel = 0;
};

// Shows the strip development timer at the end of a strip set-up.
class DevelopmentTimerDisplay {
public:
    virtual ~DevelopmentTimerDisplay() = default;
    // Shows the timer modally; returns when the operator goes on to scan.
    virtual void ShowDevelopmentTimer(const DevelopmentTimerRequest& request) = 0;
};

} // namespace brook
