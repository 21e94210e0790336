#pragma once

#include <cstdint>

namespace brook {

class PictureBox;

// What one pad window gave: the sums of the chosen pixels' channels and the rows summed.
struct PadSample {
    std::int32_t sumRed = 0;
    std::int32_t sumGreen = 0;
    std::int32_t sumBlue = 0;
    std::int32_t rows = 0;
};

// Samples the pad windows of one strip in the picture. In a 13-pixel-wide window, every pixel
// row from a pad's top down to top + depth gives its pixel with the lowest green (the later,
// right-hand one on a tie). A pixel of colour 0 is passed over, so a row of them repeats the
// pixel chosen before: the chosen pixel starts at black with the sampler and carries over
// rows and pads. Every pixel read is painted with the mark colour, so a window that overlaps
// the one before reads its marks.
class PadWindowSampler {
public:
    static constexpr std::int32_t kMarkColour = 128; // RGB(128, 0, 0)
    static constexpr int kWindowWidth = 13;

    explicit PadWindowSampler(PictureBox& picture);

    PadSample Sample(int scanX, int top, int depth);

private:
    PictureBox& picture_;
    int chosenRed_ = 0;
    int chosenGreen_ = 0;
    int chosenBlue_ = 0;
};

} // namespace brook
