#pragma once

#include <map>
#include <optional>
#include <string>

namespace brook {

// The program's texts addressed by number. A brand's texts sit at the base number plus the
// brand's offset; the base block has offset 0.
class StringTable {
public:
    StringTable();
    std::optional<std::string> Text(int number) const;

    static constexpr int kContactLines = 340;
    static constexpr int kLogoFile = 351;
    static constexpr int kContinueCaption = 360;

private:
    std::map<int, std::string> texts_;
};

} // namespace brook
