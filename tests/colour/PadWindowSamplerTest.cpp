/*
 * Drives PadWindowSampler over a 40 by 40 grey picture. Sample(x, y, n) reads rows y to y + n over
 * 13 columns starting at x and takes from each row the pixel with the lowest green. It adds that
 * pixel's channels into sums with a row count, overwrites each pixel it reads with kMarkColour,
 * and carries its last choice over to later calls.
 */
#include "colour/PadWindowSampler.h"

#include "colour/ColourChannels.h"
#include "core/PictureBox.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr int kScanX = 10;

class PadWindowSamplerTest : public ::testing::Test {
protected:
    void SetUp() override { Paint(0, 0, 40, 40, kGrey); }
    void Paint(int x, int y, int width, int height, std::int32_t colour) {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                picture.PSet(column, row, colour);
            }
        }
    }
    static std::array<std::int32_t, 4> Sums(const PadSample& sample) {
        return {sample.sumRed, sample.sumGreen, sample.sumBlue, sample.rows};
    }

    const std::int32_t kGrey = Rgb(200, 200, 200);
    PictureBox picture{40, 40};
    // Members are built in declaration order, so the picture exists before the sampler that writes
    // into it.
    PadWindowSampler sampler{picture};
};

TEST_F(PadWindowSamplerTest, EachRowGivesItsLowestGreenTheLaterOneOnATie) {
    picture.PSet(12, 5, Rgb(60, 20, 90));
    picture.PSet(20, 5, Rgb(90, 20, 60)); // same green, further right: chosen
    picture.PSet(15, 6, Rgb(40, 10, 30));
    // Row 5 ties at green 20 and takes (90, 20, 60); row 6 takes (40, 10, 30), so the sums are
    // 130, 30 and 90 over 2 rows.
    EXPECT_EQ(Sums(sampler.Sample(kScanX, 5, 1)), (std::array<std::int32_t, 4>{130, 30, 90, 2}));
}

TEST_F(PadWindowSamplerTest, ABlackRowRepeatsThePixelChosenBeforeAcrossPads) {
    Paint(kScanX, 5, 13, 1, Rgb(1, 2, 3));
    sampler.Sample(kScanX, 5, 0);
    Paint(kScanX, 20, 13, 2, 0);
    EXPECT_EQ(Sums(sampler.Sample(kScanX, 20, 1)), (std::array<std::int32_t, 4>{2, 4, 6, 2}))
        << "the second pad's black rows take the first pad's last choice";

    // These pixels are repainted because the sample just before overwrote them with marks.
    Paint(kScanX, 20, 13, 2, 0); // the marks of the pass before
    PadWindowSampler fresh(picture);
    EXPECT_EQ(Sums(fresh.Sample(kScanX, 20, 1)), (std::array<std::int32_t, 4>{0, 0, 0, 2}))
        << "a new sampler starts from black";
}

TEST_F(PadWindowSamplerTest, EveryPixelReadIsMarkedAndAnOverlappingWindowReadsTheMarks) {
    sampler.Sample(kScanX, 5, 2);
    for (int y = 5; y <= 7; ++y) {
        EXPECT_EQ(picture.Point(kScanX, y), PadWindowSampler::kMarkColour) << y;
        EXPECT_EQ(picture.Point(kScanX + 12, y), PadWindowSampler::kMarkColour) << y;
    }
    EXPECT_EQ(picture.Point(kScanX + 13, 5), kGrey);
    EXPECT_EQ(picture.Point(kScanX, 8), kGrey);
    // Row 7 now holds only marks, so its choice is a mark, and the sum (128, 0, 0) is the mark's
    // own colour.
    EXPECT_EQ(Sums(sampler.Sample(kScanX, 7, 0)), (std::array<std::int32_t, 4>{128, 0, 0, 1}));
}

TEST_F(PadWindowSamplerTest, PixelsOutsideThePictureReadBlack) {
    EXPECT_EQ(Sums(sampler.Sample(35, 5, 0)), (std::array<std::int32_t, 4>{0, 0, 0, 1}))
        << "columns 40..47 lie outside and read (0, 0, 0), the lowest green";
}

} // namespace
} // namespace brook
