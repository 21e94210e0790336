#pragma once

#include "platform/ScannerSources.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace brook::test {

// A scanner system with the devices a test gives; devices named in `unopenable` fail to
// open. Without a device list there is no scanner system at all.
class FakeScannerSources : public ScannerSources {
public:
    std::optional<std::vector<ScannerDevice>> devices = std::vector<ScannerDevice>{
        {"test:0", "Noname", "frontend-tester"}, {"test:1", "Noname", "frontend-tester"}};
    std::set<std::string> unopenable;
    std::vector<std::string> probed;

    std::optional<std::vector<ScannerDevice>> ListDevices() override { return devices; }
    bool Probe(const std::string& name) override {
        probed.push_back(name);
        return !name.empty() && unopenable.count(name) == 0 && devices &&
               std::any_of(devices->begin(), devices->end(),
                           [&](const ScannerDevice& device) { return device.name == name; });
    }
};

} // namespace brook::test
