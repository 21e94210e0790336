#include "session/PadSearch.h"

#include "colour/ColourChannels.h"
#include "core/PictureBox.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

using Tops = std::vector<std::optional<std::int16_t>>;

constexpr int kScanX = 10;
const std::int32_t kWhite = Rgb(240, 240, 240); // 720: bright
const std::int32_t kDark = Rgb(100, 100, 100);  // 300: dark below a black level of 600

// A picture of the tray's mid grey, neither bright nor dark.
class PictureFixture : public ::testing::Test {
protected:
    void SetUp() override { Paint(0, 0, 60, 120, Rgb(150, 150, 150)); }
    void Paint(int x, int y, int width, int height, std::int32_t colour) {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                picture.PSet(column, row, colour);
            }
        }
    }
    PictureBox picture{60, 120};
};

Tops TopsOf(const PadTops& tops, int first, int last) {
    return Tops(tops.begin() + first, tops.begin() + last + 1);
}

using WhiteReferenceTest = PictureFixture;

TEST_F(WhiteReferenceTest, SixBrightRowsCompleteTheReferenceAndADarkRowStartsItAgain) {
    Paint(kScanX, 10, 11, 3, kWhite); // three rows, then a break
    Paint(kScanX, 20, 11, 8, kWhite); // six rows complete it at row 25
    WhiteReference white = FindWhiteReference(picture, kScanX, 5);
    EXPECT_EQ(white.endRow, 25);
    EXPECT_EQ(white.runLength, 66);
    EXPECT_EQ(white.sumBrightness, 66 * 720) << "only the completing run is summed";
    EXPECT_EQ(white.sumRed, 66 * 240);
}

TEST_F(WhiteReferenceTest, ARunThatDoesNotCompleteHasNoEndAndOneCutByTheEdgeNone) {
    Paint(kScanX, 10, 11, 3, kWhite);
    WhiteReference partial = FindWhiteReference(picture, kScanX, 5);
    EXPECT_FALSE(partial.endRow);
    EXPECT_EQ(partial.runLength, 0) << "row 13 is not bright";

    Paint(kScanX, 116, 11, 4, kWhite); // the last rows of the picture
    WhiteReference cut = FindWhiteReference(picture, kScanX, 110);
    EXPECT_FALSE(cut.endRow);
    EXPECT_EQ(cut.runLength, 0) << "rows below the picture read -1, not bright";
}

using ScoreRowsTest = PictureFixture;

TEST_F(ScoreRowsTest, FivePointsForEachDarkPixelFromTwoRowsBelowTheWhite) {
    Paint(0, 0, 60, 120, kWhite);
    Paint(kScanX, 30, 13, 1, kDark);              // 13 dark: 65
    Paint(kScanX, 31, 12, 1, kDark);              // 12 dark: 60
    Paint(kScanX, 40, 13, 1, Rgb(200, 200, 200)); // 600: at the black level, dark
    Paint(kScanX, 41, 13, 1, Rgb(201, 200, 200)); // 601: not dark
    Paint(kScanX, 21, 13, 1, kDark);              // above the scored rows
    auto score = ScoreRows(picture, kScanX, 20, 600);
    ASSERT_EQ(score.size(), 106u) << "rows 0 to height - 15";
    EXPECT_EQ(score[30], 65);
    EXPECT_EQ(score[31], 60);
    EXPECT_EQ(score[40], 65);
    EXPECT_EQ(score[41], 0);
    EXPECT_EQ(score[21], 0) << "white ends at 20, scoring starts at 22";
}

TEST(SearchPads, BandsBecomeTopsFortyOneRowsApartUntilTheStopPad) {
    std::vector<std::int32_t> score(120, 0);
    for (int row : {10, 12, 30, 60, 62, 105}) {
        score[static_cast<std::size_t>(row)] = 60;
    }
    const struct {
        PadSearchRange range;
        PadTops before;
        Tops tops; // pads 1..5
        std::int16_t padNo;
    } cases[] = {
        // From pad 2: 10 is pad 2, the next look is at 51, so 60 is pad 3 and 105 pad 4.
        {{0, 2, 6, 0}, {}, {{}, 10, 60, 105, {}}, 5},
        // The offset is added; the search stops after the stop pad.
        {{0, 2, 4, 5}, {}, {{}, 15, 65, {}, {}}, 4},
        // An entry holding 0 is searched again; one holding a top is kept, and the search
        // waits on it.
        {{0, 2, 6, 0},
         {std::nullopt, std::nullopt, std::int16_t{0}, std::int16_t{7}},
         {{}, 10, 7, {}, {}},
         3},
        // The search starts at the white reference's end.
        {{50, 1, 6, 0}, {}, {60, 105, {}, {}, {}}, 3},
    };
    for (const auto& c : cases) {
        PadTops tops = c.before;
        EXPECT_EQ(SearchPads(tops, score, c.range), c.padNo) << c.range.firstPadNo;
        EXPECT_EQ(TopsOf(tops, 1, 5), c.tops) << c.range.firstPadNo;
    }
}

TEST(ApplyLayoutRules, TheStripNameAndSanitizerRepairTheTops) {
    PictureBox picture(60, 400);
    PadTops found{};
    found[2] = 81;
    found[3] = 126;
    found[4] = 171;
    found[5] = 216;
    const struct {
        std::int16_t sanitizer;
        const char* name;
        Tops tops; // pads 1..6
    } cases[] = {
        {1, "Aquachrome Chlorine", {36, 81, 126, 171, 216, 263}}, // from the first at 164 or lower
        {3, "Rev Biguanide", {-23, 81, 126, 171, 216, {}}},
        {3, "True Blue", {-23, 81, 126, 171, 216, {}}},
        {3, "Biguanide Plus", {36, 81, 126, 171, 216, {}}},
        {3, "Biguanide 4-Way", {33, 81, 126, 171, 216, {}}},
        {1, "Generic Chlorine", {{}, 81, 126, 171, 216, {}}},
        {8, "Rev Aquachrome", {{}, 81, 126, 171, 216, {}}}, // no rule for this code
        {3, "rev biguanide", {33, 81, 126, 171, 216, {}}},  // names are case-sensitive
    };
    for (const auto& c : cases) {
        PadTops tops = found;
        ApplyLayoutRules(tops, c.sanitizer, c.name, picture, kScanX, 7);
        EXPECT_EQ(TopsOf(tops, 1, 6), c.tops) << c.sanitizer << " " << c.name;
    }
}

TEST(ApplyLayoutRules, CountedChainsStartFromTheFirstDarkPadAndFailWhole) {
    PictureBox picture(60, 400);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 60; ++x) {
            picture.PSet(x, y, kWhite);
        }
    }
    for (int x = kScanX; x < kScanX + 13; ++x) {
        picture.PSet(x, 30, kDark);
    }
    PadTops tops{};
    ApplyLayoutRules(tops, 1, "ScanStrip Bromine", picture, kScanX, 7);
    EXPECT_EQ(TopsOf(tops, 1, 6), (Tops{36, 86, 131, 178, 226, 275}));

    PictureBox shorter(60, 270);
    for (int x = kScanX; x < kScanX + 13; ++x) {
        shorter.PSet(x, 30, kDark);
    }
    tops = {};
    ApplyLayoutRules(tops, 1, "ScanStrip Bromine", shorter, kScanX, 7);
    EXPECT_EQ(TopsOf(tops, 1, 6), (Tops(6))) << "pad 6 at 275 lies below a picture of 270 rows";
}

} // namespace
} // namespace brook
