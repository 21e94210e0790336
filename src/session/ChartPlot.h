#pragma once

#include "colour/ChartLookup.h"
#include "colour/FormulaCode.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace brook {

struct Form1;
struct ReadingRecord;
struct ConversionValues;

// What the calibration chart of one grid row shows: the six points as the chart cells hold
// them (as they would be stored by SAVE CHANGES), the value the conversion gives at every
// colour index it can see (hundredths from 0 to 1) as the curve, the pad's reading as the
// marker, and the colours a pad of this kind shows along the colour index axis. Built from
// the window's model whenever it is drawn, so an edit shows at once.
struct ChartPlot {
    struct Point {
        ChartPoint at;
        // The colour a pad shows at this point's colour index, when the row has a formula.
        std::optional<ColourLevels> swatch;
        // Why the point is marked: it is no number, does not fit the chart, or breaks the
        // chart's order. Empty for a good point.
        std::string problem;
        bool operator==(const Point&) const = default;
    };
    // One sample of the curve: the conversion's value at a colour index, before the rounding
    // by test.
    struct Sample {
        double colour = 0;
        double value = 0;
        bool operator==(const Sample&) const = default;
    };

    int row = 0;
    // False for a row without a pad; nothing else is filled then.
    bool inUse = false;
    std::string testName;
    // "Right strip: ..." or "Left strip: ...".
    std::string stripCaption;
    std::array<Point, 6> points{};
    std::vector<Sample> curve;
    // The pad's colour index and test value as the grid shows them, once it was read.
    std::optional<Sample> reading;
    // The colour along the axis at each hundredth of the curve; empty for a row without a
    // formula.
    std::vector<ColourLevels> band;

    // The problems of the points, one line each, in point order.
    std::vector<std::string> Problems() const;
    bool operator==(const ChartPlot&) const = default;
};

// The chart plot of a grid row (0..7) of the window's present reading.
ChartPlot PlotChart(const Form1& form, const ReadingRecord& record,
                    const ConversionValues& conversion, int row);

} // namespace brook
