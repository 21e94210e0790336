#pragma once

#include <cstdint>
#include <string_view>

namespace brook {

// The string-table offset of a dealer brand word, compared in lower case; unknown and empty
// words get the offset of the unbranded texts.
std::int16_t BrandOffset(std::string_view brandWord);

} // namespace brook
