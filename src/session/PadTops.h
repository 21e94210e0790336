#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace brook {

// The y of each pad's top edge in image pixels, by pad number 1..12 (entry 0 is scratch);
// an entry is empty until a pad is found there.
using PadTops = std::array<std::optional<std::int16_t>, 13>;

} // namespace brook
