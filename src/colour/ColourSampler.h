#pragma once

#include <cstdint>

namespace brook {

struct Form1;
struct ProgramState;

// Measures one colour per pad: in a 13-pixel-wide window below each pad top it keeps the
// darkest pixel of every row (by green), averages those, writes red, green and blue into the
// pad's row of the grid, tints the row's swatch and marks every pixel it read.
class ColourSampler {
public:
    static constexpr std::int32_t kMarkColour = 128; // RGB(128, 0, 0)

    ColourSampler(ProgramState& state, Form1& form);
    void GetColor();

private:
    void ShowRowColour(int row, std::int32_t sumRed, std::int32_t sumGreen, std::int32_t sumBlue,
                       std::int32_t rows);

    ProgramState& state_;
    Form1& form_;
};

} // namespace brook
