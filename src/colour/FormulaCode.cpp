#include "colour/FormulaCode.h"

#include <array>

namespace brook {
namespace {

struct FormulaEntry {
    std::string_view triple;
    std::int16_t code;
};

constexpr std::array<FormulaEntry, 10> kFormulaCodes = {{{"G U", 1},
                                                         {"R D", 2},
                                                         {"GRU", 3},
                                                         {"G D", 4},
                                                         {"R U", 5},
                                                         {"GRD", 6},
                                                         {"RBU", 7},
                                                         {"RBD", 8},
                                                         {"GBU", 9},
                                                         {"GBD", 0}}};

} // namespace

std::optional<std::int16_t> FormulaCodeFor(std::string_view triple) {
    for (const auto& entry : kFormulaCodes) {
        if (triple == entry.triple) {
            return entry.code;
        }
    }
    return std::nullopt;
}

std::optional<double> ColourIndexFor(std::int16_t code, double red, double green, double blue) {
    switch (code) {
    case 1:
        return 1 - green / 255;
    case 2:
        return red / 255;
    case 3:
        return 1 - ((green + red) / 2) / 255;
    case 4:
        return green / 255;
    case 5:
        return 1 - red / 255;
    case 6:
        return ((green + red) / 2) / 255;
    case 7:
        return 1 - ((red + blue) / 2) / 255;
    case 8:
        return ((red + blue) / 2) / 255;
    default:
        return std::nullopt;
    }
}

} // namespace brook
