#pragma once

#include "platform/ScannerSources.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace brook::test {

// A scanner system with the devices a test gives; devices named in `problems` fail to open
// with that problem. Without a device list there is no scanner system at all.
class FakeScannerSources : public ScannerSources {
public:
    std::optional<std::vector<ScannerDevice>> devices = std::vector<ScannerDevice>{
        {"test:0", "Noname", "frontend-tester"}, {"test:1", "Noname", "frontend-tester"}};
    std::map<std::string, ScannerProblem> problems;
    std::vector<std::string> probed;

    std::optional<std::vector<ScannerDevice>> ListDevices() override { return devices; }
    ScannerProblem Probe(const std::string& name) override {
        probed.push_back(name);
        if (auto known = problems.find(name); known != problems.end()) {
            return known->second;
        }
        bool listed =
            devices && std::any_of(devices->begin(), devices->end(),
                                   [&](const ScannerDevice& d) { return d.name == name; });
        if (name.empty() || !listed) {
            return {ScannerProblem::Kind::NoDevice, "There is no scanner " + name + "."};
        }
        return {};
    }
};

} // namespace brook::test
