#pragma once

#include <cstdint>

namespace brook {

// The channels of a colour value 0x00BBGGRR; a point outside the picture (-1) gives red 255,
// green 0, blue 0.
inline std::uint8_t ExtractR(std::int32_t colour) {
    return static_cast<std::uint8_t>(colour & 255);
}
inline std::uint8_t ExtractG(std::int32_t colour) {
    return static_cast<std::uint8_t>((colour / 256) & 255);
}
inline std::uint8_t ExtractB(std::int32_t colour) {
    return static_cast<std::uint8_t>((colour / 65536) & 255);
}

inline std::int32_t Rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

} // namespace brook
