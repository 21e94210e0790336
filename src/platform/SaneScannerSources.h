#pragma once

#include "platform/ScannerSources.h"

namespace brook {

// The scanners SANE offers. Each call runs SANE in a child process of its own, bounded in
// time: a backend that crashes or hangs (in sane_open, say) costs that call, never the
// module, and the answer is then "no scanner system" or "cannot be opened".
class SaneScannerSources : public ScannerSources {
public:
    explicit SaneScannerSources(int timeLimitSeconds = 20);

    std::optional<std::vector<ScannerDevice>> ListDevices() override;
    ScannerProblem Probe(const std::string& name) override;

private:
    int timeLimitSeconds_;
};

} // namespace brook
