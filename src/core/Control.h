#pragma once

#include <cstdint>
#include <string>

namespace brook {

// Classic colour values: 0x00BBGGRR, or a system colour with the high bit set.
namespace colours {
inline constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}
inline constexpr std::uint32_t kHighlightText = 0x8000000E;
inline constexpr std::uint32_t kButtonFace = 0x8000000F;
inline constexpr std::uint32_t kButtonText = 0x80000012;
} // namespace colours

// What a window model keeps of one control: the text it shows, whether it is visible, its
// colour, the tags that name its texts in the string table, and where a step has moved it
// (negative: where the window's design puts it).
struct Control {
    std::string caption; // caption or text
    bool visible = true;
    std::uint32_t backColor = colours::kButtonFace;
    std::string tag;         // a string-table number for the caption, or empty
    std::string toolTipText; // a string-table number for the tool tip, or the tip itself
    bool hasCaption = true;  // text boxes and pictures keep their content when texts load
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    std::string fontName; // empty: the window's font
};

} // namespace brook
