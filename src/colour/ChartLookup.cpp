/*
 * Looks a colour index up in a six-point chart. The loop records an exact match and the bracket;
 * the later steps interpolate, fall back to the chart's ends and scale.
 */
#include "colour/ChartLookup.h"

namespace brook {

ChartLookup LookUpChart(const ChartPoints& points, double x, ChartEnds ends,
                        bool scaleBelowBottom) {
    ChartLookup lookup;
    // -1 marks that no value is found yet; x = 0 starts at 0 and is set to the bottom later
    // anyway.
    lookup.value = x == 0 ? 0 : -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        lookup.point = points[i];
        if (x == points[i].colour) {
            lookup.value = points[i].value;
        } else if (x < points[i].colour) {
            // With colours 90, 70, 50, 30, 20, 10 and x = 40, bracket ends at 3, so the value is
            // interpolated between points 3 and 4.
            lookup.bracket = static_cast<int>(i + 1);
        }
    }
    if (lookup.value < 0) {
        if (lookup.bracket == 0) {
            lookup.value = ends.top;
        } else if (lookup.bracket <= 5) {
            lookup.point = points[static_cast<std::size_t>(lookup.bracket - 1)];
            lookup.next = points[static_cast<std::size_t>(lookup.bracket)];
            lookup.interpolated = true;
            lookup.value = InterpolateValue(lookup.point, lookup.next, x);
        }
    }
    if (lookup.value < 0) {
        lookup.value = ends.bottom;
    }
    if (ends.bottom > lookup.value || x == 0) {
        lookup.value = ends.bottom;
        if (scaleBelowBottom) {
            // A point at colour 0 gives nothing to scale by; the value is then 0.
            lookup.value = lookup.point.colour == 0 ? 0 : x / lookup.point.colour * lookup.value;
        }
    }
    return lookup;
}

} // namespace brook
