#include "colour/ChartPoint.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// Six points of 7 characters: a 4-character value and a 3-character colour index.
constexpr const char* kChart = "20.0.8510.0.50 6.0.40 4.0.30 2.0.15 0.0.05";

TEST(ReadChartPoint, ReadsTheValueAndColourOfEachPoint) {
    const struct {
        int h;
        double value, colour;
    } cases[] = {{1, 20, .85}, {2, 10, .50}, {3, 6, .40}, {6, 0, .05}};
    for (const auto& c : cases) {
        ChartPoint point = ReadChartPoint(kChart, c.h);
        EXPECT_DOUBLE_EQ(point.value, c.value) << c.h;
        EXPECT_DOUBLE_EQ(point.colour, c.colour) << c.h;
    }
}

TEST(ReadChartPoint, WhatTheTextDoesNotReachReadsAsZero) {
    ChartPoint cut = ReadChartPoint("20.0.8510.", 2);
    EXPECT_DOUBLE_EQ(cut.value, 10);
    EXPECT_DOUBLE_EQ(cut.colour, 0);
    ChartPoint none = ReadChartPoint("", 1);
    EXPECT_DOUBLE_EQ(none.value, 0);
    EXPECT_DOUBLE_EQ(none.colour, 0);
}

TEST(InterpolateValue, TruncatesTheFractionToHundredthsFirst) {
    constexpr double kTolerance = 1e-9;
    const struct {
        ChartPoint point, next;
        double x;
        double value;
    } cases[] = {
        {{20, .85}, {10, .50}, .80, 18.6}, // t = 0.1428... taken as 0.14
        {{20, .85}, {10, .50}, .85, 20},   // at the point itself
        {{20, .85}, {10, .50}, .50, 10},   // at the next point
        {{10, .50}, {6, .40}, .437, 7.48}, // t = 0.63
        {{8, .60}, {8, .40}, .55, 8},      // a flat stretch
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(InterpolateValue(c.point, c.next, c.x), c.value, kTolerance) << c.x;
    }
}

} // namespace
} // namespace brook
