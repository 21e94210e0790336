#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brook {

// The formula code of a pad's three-character formula text: "G U" 1, "R D" 2, "GRU" 3,
// "G D" 4, "R U" 5, "GRD" 6, "RBU" 7, "RBD" 8, "GBU" 9, "GBD" 0. Nothing for any other text.
std::optional<std::int16_t> FormulaCodeFor(std::string_view triple);

// The colour index a formula code makes of a pad's red, green and blue (0..255 each). Green
// with blue (codes 9 and 0) has no formula: nothing, and the row keeps the index it had.
std::optional<double> ColourIndexFor(std::int16_t code, double red, double green, double blue);

struct ColourLevels {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const ColourLevels&) const = default;
};

// A colour near `pad` whose colour index under the code is `index`: the code's channels moved
// together, each kept within 0..255, the others left as they are. How a pad of this colour
// would look at another point of its chart. Nothing for a code without a formula.
std::optional<ColourLevels> ColourAtIndex(std::int16_t code, double index, ColourLevels pad);

} // namespace brook
