/*
 * Checks how the colour sampler turns a painted picture into per-row colour cells, swatches and
 * marks on the form. Each test paints a 60 by 60 picture through the fixture, calls GetColor once,
 * and reads back a row's three channel cells, the swatch, the picture or the reading record. The
 * fixture's single pad starts at row 5 and column 10. The marking test shows the sampled window as
 * 13 columns wide and, with VScroll1[1] at 2, three rows deep.
 */
#include "session/ColourSampler.h"

#include "colour/ColourChannels.h"
#include "colour/PadWindowSampler.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

class ColourSamplerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.Picture1 = PictureBox(60, 60);
        form.ScanX = 10;
        form.LeftStripX = 30;
        form.RightPadCount = 1;
        form.PadCount = 1;
        form.VScroll1 = {7, 2};
        form.PadTop[1] = 5;
    }
    // Fills the half-open rectangle [x, x+width) by [y, y+height) one pixel at a time.
    void Paint(int x, int y, int width, int height, std::int32_t colour) {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                form.Picture1.PSet(column, row, colour);
            }
        }
    }
    std::array<std::string, 3> RowColour(int row) const {
        return {form.PadColour(row, Form1::Channel::Red),
                form.PadColour(row, Form1::Channel::Green),
                form.PadColour(row, Form1::Channel::Blue)};
    }
    using Cells = std::array<std::string, 3>;

    ReadingRecord record;
    Form1 form;
    // Members are built in declaration order, so record and form exist before the sampler is given
    // them.
    ColourSampler sampler{record, form};
};

TEST(ExtractChannels, TakeAColourValueApart) {
    EXPECT_EQ(ExtractR(0x00332211), 0x11);
    EXPECT_EQ(ExtractG(0x00332211), 0x22);
    EXPECT_EQ(ExtractB(0x00332211), 0x33);
    EXPECT_EQ(ExtractR(-1), 255);
    EXPECT_EQ(ExtractG(-1), 0);
    EXPECT_EQ(ExtractB(-1), 0);
}

// The cells hold truncated means: red (100+40+90)/3 = 76.67 is expected as "76", and blue 100/3 =
// 33.33 as "33".
TEST_F(ColourSamplerTest, AveragesTheDarkestGreenOfEachRowAndMarksWhatItRead) {
    Paint(0, 0, 60, 60, Rgb(200, 200, 200));
    Paint(10, 5, 13, 1, Rgb(100, 50, 10)); // row 5: all the same
    Paint(15, 6, 1, 1, Rgb(40, 20, 30));   // row 6: one darker green
    Paint(12, 7, 1, 1, Rgb(60, 20, 90));   // row 7: two equal greens, the right-hand one wins
    Paint(20, 7, 1, 1, Rgb(90, 20, 60));
    sampler.GetColor();
    // rows 5..7: (100,50,10), (40,20,30), (90,20,60) -> means 76, 30, 33
    EXPECT_EQ(RowColour(0), (Cells{"76", "30", "33"}));
    EXPECT_EQ(form.Swatch[0], Rgb(76, 30, 33));
    // The whole sampled window, columns 10 to 22 of rows 5 to 7, must be overwritten with the mark
    // colour, while column 23 keeps the background.
    for (int y = 5; y <= 7; ++y) {
        for (int x = 10; x <= 22; ++x) {
            EXPECT_EQ(form.Picture1.Point(x, y), PadWindowSampler::kMarkColour) << x << "," << y;
        }
    }
    EXPECT_EQ(form.Picture1.Point(23, 5), Rgb(200, 200, 200));
    EXPECT_EQ(record.SamplePass, 2);
    EXPECT_EQ(RowColour(1), (Cells{"255", "255", "255"})) << "rows without a pad keep the reset";
}

TEST_F(ColourSamplerTest, PadTargetSizeZeroSamplesOneRow) {
    Paint(0, 0, 60, 60, Rgb(10, 100, 10));
    Paint(10, 5, 13, 1, Rgb(1, 2, 3));
    form.VScroll1[1] = 0;
    sampler.GetColor();
    EXPECT_EQ(RowColour(0), (Cells{"1", "2", "3"}));
}

// Columns 60 to 62 lie past the 60-pixel edge, and the cells come out all zero, so those pixels
// are the ones chosen in every row.
TEST_F(ColourSamplerTest, PixelsOutsideThePictureCountAsBlack) {
    Paint(0, 0, 60, 60, Rgb(10, 100, 10));
    form.ScanX = 50; // columns 50..62: three past the edge
    sampler.GetColor();
    EXPECT_EQ(RowColour(0), (Cells{"0", "0", "0"}));
}

// Rows 6 and 7 are pure black, yet the expected mean is the background: each repeats row 5's pick,
// so all three rows give (10,100,10).
TEST_F(ColourSamplerTest, AnAllBlackRowRepeatsThePixelChosenBefore) {
    Paint(0, 0, 60, 60, Rgb(10, 100, 10));
    Paint(10, 6, 13, 2, 0);
    sampler.GetColor();
    EXPECT_EQ(RowColour(0), (Cells{"10", "100", "10"}));
}

// Pad 1 is sampled and marked first, so pad 2's rows 7, 8 and 9 read (128,0,0) and two background
// pixels: 148/3, 200/3 and 20/3 truncate to 49, 66 and 6.
TEST_F(ColourSamplerTest, OverlappingWindowsReadTheFirstPadsMarks) {
    Paint(0, 0, 60, 60, Rgb(10, 100, 10));
    form.RightPadCount = form.PadCount = 2;
    form.PadTop[2] = 7; // overlaps rows 7 of pad 1's rows 5..7
    sampler.GetColor();
    EXPECT_EQ(RowColour(0), (Cells{"10", "100", "10"}));
    EXPECT_EQ(RowColour(1), (Cells{"49", "66", "6"})) << "row 7 reads the mark (128, 0, 0)";
}

// With ManualColor set, the typed cells stay as text and only the swatch is derived from them.
TEST_F(ColourSamplerTest, ManualColourKeepsTheOperatorsCellsAndPaintsTheirSwatch) {
    Paint(0, 0, 60, 60, Rgb(10, 100, 10));
    form.ManualColor = true;
    form.PadColour(0, Form1::Channel::Red) = "201";
    form.PadColour(0, Form1::Channel::Green) = "120.5";
    form.PadColour(0, Form1::Channel::Blue) = "180";
    sampler.GetColor();
    EXPECT_EQ(RowColour(0), (Cells{"201", "120.5", "180"}));
    EXPECT_EQ(form.Swatch[0], Rgb(201, 120, 180)) << "120.5 rounds to even";
}

// Strip phase 3 with one left pad moves the scan to LeftStripX and writes its colour into row 4,
// the first row after the four right-strip rows.
TEST_F(ColourSamplerTest, AOnePadLeftStripIsSampledInItsColumnIntoTheRowAfterTheRightStrip) {
    Paint(0, 0, 60, 60, Rgb(10, 100, 10));
    Paint(30, 5, 13, 3, Rgb(5, 6, 7));
    record.gStripPhase = 3;
    form.RightPadCount = 4;
    form.LeftPadCount = form.PadCount = 1;
    for (int row = 0; row < 4; ++row) {
        form.PadColour(row, Form1::Channel::Red) = "9";
    }
    sampler.GetColor();
    EXPECT_EQ(form.ScanX, 30);
    EXPECT_EQ(form.StripXOffset, 0);
    EXPECT_EQ(RowColour(4), (Cells{"5", "6", "7"}));
    EXPECT_EQ(form.PadColour(0, Form1::Channel::Red), "9")
        << "the left strip's pass never resets the right strip's cells";
}

} // namespace
} // namespace brook
