#pragma once

#include <string_view>

namespace brook {

// One of the six points of a pad's calibration chart: a test value and its colour index.
struct ChartPoint {
    double value = 0.0;
    double colour = 0.0;
    bool operator==(const ChartPoint&) const = default;
};

// Point h (1..6) of a chart text: the numeric prefixes of its 4-character value at position
// 7h - 6 and its 3-character colour index at 7h - 2 (positions from 1). What the text does not
// reach reads as 0.
ChartPoint ReadChartPoint(std::string_view chart, int h);

// The value at colour index x between a point and the next one below it: the fraction of the
// way from the point's colour to the next one's is truncated to hundredths first.
double InterpolateValue(ChartPoint point, ChartPoint next, double x);

} // namespace brook
