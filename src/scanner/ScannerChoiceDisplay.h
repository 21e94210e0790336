#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brook {

// Lets the operator choose the scanner to use, as the scanner check asks.
class ScannerChoiceDisplay {
public:
    virtual ~ScannerChoiceDisplay() = default;
    // One line per scanner, "vendor model (device name)"; the 0-based line chosen, or
    // nothing when the operator cancels.
    virtual std::optional<std::size_t> ChooseScanner(const std::vector<std::string>& scanners) = 0;
};

} // namespace brook
