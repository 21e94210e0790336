/*
 * Reads one pad window per Sample call, painting each pixel as it reads, and returns channel sums.
 * The chosen pixel lives in the sampler, so all calls on one sampler share it.
 */
#include "colour/PadWindowSampler.h"

#include "core/PictureBox.h"

#include <algorithm>
#include <cmath>

namespace brook {

PadWindowSampler::PadWindowSampler(PictureBox& picture)
    : picture_(picture) {}

PadSample PadWindowSampler::Sample(int scanX, int top, int depth) {
    PadSample sample;
    // With depth d a window sums d + 1 rows; a negative depth sums none and returns rows 0.
    for (int y = top; y <= top + depth; ++y) {
        int lowestGreen = 255;
        for (int x = scanX; x < scanX + kWindowWidth; ++x) {
            std::int32_t colour = picture_.Point(x, y);
            picture_.PSet(x, y, kMarkColour);
            if (colour == 0) {
                continue;
            }
            // Taken apart arithmetically rather than by bits: a point outside the picture (-1)
            // comes out black.
            int blue = std::max(0, static_cast<int>(std::floor(colour / 65536.0)));
            int green =
                std::max(0, static_cast<int>(std::floor((colour - 65536.0 * blue) / 256.0)));
            int red = std::max(0, static_cast<int>(colour - 65536 * blue - 256 * green));
            // lowestGreen restarts at 255 on each row, so any row with a non-zero pixel chooses
            // afresh.
            if (green <= lowestGreen) {
                lowestGreen = green;
                chosenRed_ = red;
                chosenGreen_ = green;
                chosenBlue_ = blue;
            }
        }
        sample.sumRed += chosenRed_;
        sample.sumGreen += chosenGreen_;
        sample.sumBlue += chosenBlue_;
        ++sample.rows;
    }
    return sample;
}

} // namespace brook
