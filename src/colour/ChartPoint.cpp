/*
 * Reads single points from a chart text and interpolates a test value between two neighbouring
 * points.
 */
#include "colour/ChartPoint.h"

#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <cmath>

namespace brook {

ChartPoint ReadChartPoint(std::string_view chart, int h) {
    // Point 1 takes positions 1 to 4 for its value and 5 to 7 for its colour; point 2 starts at 8.
    auto at = static_cast<std::size_t>(7 * h);
    return {vb::Val(vb::Mid(chart, at - 6, 4)), vb::Val(vb::Mid(chart, at - 2, 3))};
}

double InterpolateValue(ChartPoint point, ChartPoint next, double x) {
    double t = (point.colour - x) / (point.colour - next.colour);
    t = std::floor(t * 100) * 0.01;
    return point.value - (point.value - next.value) * t;
}

} // namespace brook
