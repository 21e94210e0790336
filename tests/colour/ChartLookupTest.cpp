#include "colour/ChartLookup.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr double kTolerance = 1e-9;
// Free chlorine as the sample catalogue charts it: 10 at .85 down to 0 at .10.
constexpr ChartPoints kChart = {{{10, .85}, {6, .70}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}}};
constexpr ChartEnds kEnds{10, 0};

TEST(LookUpChart, FindsBracketsInterpolatesAndBounds) {
    const struct {
        double x;
        double value;
        int bracket;
        bool interpolated;
    } cases[] = {
        {.70, 6, 1, false},   // on point 2: its value, point 1 still lies above
        {.62, 4.41, 2, true}, // t = 0.5333... taken as 0.53
        {.90, 10, 0, false},  // above point 1: the top
        {.05, 0, 6, false},   // below point 6: the bottom
        {0, 0, 6, false},     // no index at all: the bottom
        {.30, 0.67, 4, true}, // t = 0.666... taken as 0.66
    };
    for (const auto& c : cases) {
        ChartLookup lookup = LookUpChart(kChart, c.x, kEnds, false);
        EXPECT_NEAR(lookup.value, c.value, kTolerance) << c.x;
        EXPECT_EQ(lookup.bracket, c.bracket) << c.x;
        EXPECT_EQ(lookup.interpolated, c.interpolated) << c.x;
    }
}

TEST(LookUpChart, ScalesAValueRaisedToTheBottomByTheColourOfThePointLastRead) {
    // A bottom above the chart's lowest values raises them; one sanitizer's strips scale it by
    // x over point 6's colour (the point last read when nothing was interpolated).
    EXPECT_NEAR(LookUpChart(kChart, .25, {10, 1}, false).value, 1, kTolerance);
    EXPECT_NEAR(LookUpChart(kChart, .25, {10, 1}, true).value, .25 / .10 * 1, kTolerance);
    ChartPoints touching = kChart;
    touching[5] = {0, 0};
    EXPECT_EQ(LookUpChart(touching, 0, {10, 0}, true).value, 0) << "nothing to scale by";
}

} // namespace
} // namespace brook
