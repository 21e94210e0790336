#pragma once

#include "platform/ScannerProblem.h"

#include <optional>
#include <string>
#include <vector>

namespace brook {

// A scanner the scanner system offers: its device name and what it says it is.
struct ScannerDevice {
    std::string name;
    std::string vendor;
    std::string model;
};

// The machine's scanner system, as far as the module uses it: which scanners there are, and
// whether one can be opened.
class ScannerSources {
public:
    virtual ~ScannerSources() = default;
    // The scanners there are, in the system's order; nothing when the scanner system itself
    // cannot be used.
    virtual std::optional<std::vector<ScannerDevice>> ListDevices() = 0;
    // Opens the scanner and closes it again; the problem says why it could not be opened.
    virtual ScannerProblem Probe(const std::string& name) = 0;
};

} // namespace brook
