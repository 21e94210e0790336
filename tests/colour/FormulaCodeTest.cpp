/*
 * Checks the pad formulas end to end. FormulaCodeFor turns a three-character text (two channel
 * letters, then U or D) into a code. ColourIndexFor turns that code and a colour into an index,
 * and ColourAtIndex goes back from an index to a colour near the pad's own. A text with no code,
 * or a code with no formula, gives nullopt at whichever step lacks it.
 */
#include "colour/FormulaCode.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr double kTolerance = 1e-12;

// The colour index a pad's formula text makes of its colour, through the formula code.
std::optional<double> IndexFor(std::string_view triple, double red, double green, double blue) {
    // A text with no code stops here as nullopt; a code without a formula gives nullopt from
    // ColourIndexFor instead.
    auto code = FormulaCodeFor(triple);
    return code ? ColourIndexFor(*code, red, green, blue) : std::nullopt;
}

// One channel is read over 255, D as it is and U as one minus it, so green 51 gives 0.2 or 0.8.
// Two letters average their channels first: red 100 and green 50 give 75/255.
TEST(FormulaCode, EachFormulaReadsItsChannelsUpOrDown) {
    const struct {
        const char* triple;
        double red, green, blue;
        double index;
    } cases[] = {
        {"G U", 10, 51, 90, 0.8},
        {"G D", 10, 51, 90, 0.2},
        {"R U", 51, 10, 90, 0.8},
        {"R D", 51, 10, 90, 0.2},
        {"GRU", 100, 50, 0, 1 - 75 / 255.0},
        {"GRD", 100, 50, 0, 75 / 255.0},
        {"RBU", 100, 0, 50, 1 - 75 / 255.0},
        {"RBD", 100, 0, 50, 75 / 255.0},
    };
    for (const auto& c : cases) {
        auto index = IndexFor(c.triple, c.red, c.green, c.blue);
        ASSERT_TRUE(index) << c.triple;
        EXPECT_NEAR(*index, c.index, kTolerance) << c.triple;
    }
}

// GBD's code is 0, which still counts as a code because the optional holds a value; yet neither GB
// code yields an index.
TEST(FormulaCode, GreenWithBlueHasACodeButNoFormula) {
    EXPECT_EQ(FormulaCodeFor("GBU"), 9);
    EXPECT_EQ(FormulaCodeFor("GBD"), 0);
    EXPECT_FALSE(IndexFor("GBU", 100, 100, 100));
    EXPECT_FALSE(IndexFor("GBD", 100, 100, 100));
}

TEST(FormulaCode, AnyOtherTextHasNoCode) {
    for (const char* text : {"g u", "G", "", "XYZ", "G U "}) {
        EXPECT_FALSE(FormulaCodeFor(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(ColourIndexFor(12, 100, 100, 100));
}

TEST(ColourAtIndex, MovesTheFormulasChannelsToTheIndexAndLeavesTheOthers) {
    const ColourLevels pad{201, 120, 180};
    const struct {
        const char* triple;
        double index;
    } cases[] = {{"G U", 0.25}, {"G D", 0.6}, {"R U", 0.1}, {"R D", 0.9},
                 {"GRU", 0.4},  {"GRD", 0.5}, {"RBU", 0.3}, {"RBD", 0.7}};
    for (const auto& c : cases) {
        std::int16_t code = *FormulaCodeFor(c.triple);
        auto colour = ColourAtIndex(code, c.index, pad);
        ASSERT_TRUE(colour) << c.triple;
        EXPECT_NEAR(*ColourIndexFor(code, colour->red, colour->green, colour->blue), c.index,
                    kTolerance)
            << c.triple;
        std::string_view channels(c.triple, 2);
        if (channels.find('B') == std::string_view::npos) {
            EXPECT_EQ(colour->blue, pad.blue) << c.triple << ": blue is not in the formula";
        }
        if (channels.find('R') == std::string_view::npos) {
            EXPECT_EQ(colour->red, pad.red) << c.triple << ": red is not in the formula";
        }
    }
}

// Each formula channel moves by the same amount and is clamped on its own, so the clamped red
// leaves the average at 217.5, short of the index asked for.
TEST(ColourAtIndex, StaysWithinAChannelsRangeAndNeedsAFormula) {
    // Both channels move up by 80 to reach white on average; red stops at 255.
    auto whiter = ColourAtIndex(*FormulaCodeFor("GRU"), 0.0, {250, 100, 0});
    ASSERT_TRUE(whiter);
    EXPECT_EQ(whiter->red, 255);
    EXPECT_EQ(whiter->green, 180);
    EXPECT_FALSE(ColourAtIndex(*FormulaCodeFor("GBU"), 0.5, {100, 100, 100}));
}

} // namespace
} // namespace brook
