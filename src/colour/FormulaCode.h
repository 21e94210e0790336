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

} // namespace brook
