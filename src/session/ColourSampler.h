#pragma once

#include <cstdint>

namespace brook {

struct Form1;
struct ReadingRecord;

// Measures one colour per pad of the strip being processed (GetColor): each pad's window is
// sampled in the picture, and the mean of its chosen pixels goes into the pad's row of the
// grid, whose swatch is tinted with the colour the cells then show.
class ColourSampler {
public:
    ColourSampler(ReadingRecord& record, Form1& form);
    void GetColor();

private:
    void ShowRowColour(int row, std::int32_t sumRed, std::int32_t sumGreen, std::int32_t sumBlue,
                       std::int32_t rows);

    ReadingRecord& record_;
    Form1& form_;
};

} // namespace brook
