#pragma once

#include "colour/ChartPoint.h"

#include <array>

namespace brook {

using ChartPoints = std::array<ChartPoint, 6>;

// A chart's values beyond its ends: above point 1's colour the chart's top, below point 6's
// its bottom (the values of points 1 and 6 when the chart was set up).
struct ChartEnds {
    double top = 0;
    double bottom = 0;
};

// What looking colour index x up in a chart gave, with the points it went by.
struct ChartLookup {
    double value = 0;
    // The last point whose colour lies above x (1..6), 0 when none does.
    int bracket = 0;
    // The point last read: point 6 when nothing was interpolated, else the bracket's.
    ChartPoint point;
    // The point below the bracket, when the value was interpolated between the two.
    bool interpolated = false;
    ChartPoint next;
};

// The value a reading's colour index x (rounded to hundredths) gets from a six-point chart,
// before the rounding by test: a point's value where x is its colour (the last such point),
// interpolated between the points around x, the chart's top above it and never below its
// bottom; x = 0 gives the bottom. With `scaleBelowBottom` (one sanitizer's strips) a value held
// at the bottom is scaled by x over the colour of the point last read.
ChartLookup LookUpChart(const ChartPoints& points, double x, ChartEnds ends, bool scaleBelowBottom);

} // namespace brook
