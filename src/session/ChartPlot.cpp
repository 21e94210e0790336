#include "session/ChartPlot.h"

#include "colour/ChartText.h"
#include "session/ConversionValues.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <algorithm>

namespace brook {
namespace {

// The conversion rounds a colour index to hundredths, and its formulas give 0 to 1.
constexpr int kHundredths = 100;
// A row not read yet shows its colours around a middle grey.
constexpr ColourLevels kUnreadPad{128, 128, 128};

std::string PointName(int h) {
    return "Point " + std::to_string(h) + ": ";
}

std::string ShownValue(double value) {
    return vb::CStr(value);
}

// With the zero before the point, as the plot's axis shows it: a reason is wrapped in a
// narrow panel, and a line may break after a lone point (".72").
std::string ShownColour(double colour) {
    return vb::Format(colour, "0.00");
}

// A point as its cells would be stored: the position the conversion will read back after a
// save. A cell that cannot be stored is placed by its numeric prefix, as the conversion reads
// such text, and marked.
ChartPlot::Point ReadPoint(const Form1& form, int row, int h) {
    const std::string& valueCell = form.ChartValue(row, h);
    const std::string& colourCell = form.ChartColourIndex(row, h);
    const std::string& valueTemplate = form.AdjustVal.at(static_cast<std::size_t>(row));
    ChartPlot::Point point;
    point.at = {vb::Val(valueCell), vb::Val(colourCell)};
    std::string name = PointName(h);
    if (!vb::ParseNumber(valueCell)) {
        point.problem = name + "the value \"" + valueCell + "\" is not a number.";
    } else if (!ValueCellFits(valueTemplate, valueCell)) {
        point.problem = name + "the value " + vb::Trim(valueCell) +
                        " does not fit the chart's four characters (" + valueTemplate + ").";
    } else if (!vb::ParseNumber(colourCell)) {
        point.problem = name + "the colour index \"" + colourCell + "\" is not a number.";
    } else if (!ColourCellFits(colourCell)) {
        point.problem = name + "the colour index " + vb::Trim(colourCell) +
                        " does not fit the chart (0.00 to 0.99).";
    } else {
        point.at = ReadChartPoint(ChartPointText(valueTemplate, valueCell, colourCell), 1);
    }
    return point;
}

// Point 1 holds the highest value and colour index, point 6 the lowest: the lookup brackets
// a colour index by that order. Each point is held against the one before it.
void MarkDisorder(std::array<ChartPlot::Point, 6>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        ChartPlot::Point& point = points[i];
        const ChartPoint& before = points[i - 1].at;
        if (!point.problem.empty()) {
            continue;
        }
        std::string name = PointName(static_cast<int>(i + 1));
        std::string previous = "point " + std::to_string(i) + "'s ";
        if (point.at.colour >= before.colour) {
            point.problem = name + "the colour index " + ShownColour(point.at.colour) +
                            " is not below " + previous + ShownColour(before.colour) + ".";
        } else if (point.at.value > before.value) {
            point.problem = name + "the value " + ShownValue(point.at.value) + " is above " +
                            previous + ShownValue(before.value) + ".";
        }
    }
}

std::optional<double> ReadChannel(const Form1& form, int row, Form1::Channel channel) {
    return vb::ParseNumber(form.PadColour(row, channel));
}

ColourLevels PadColourOf(const Form1& form, int row) {
    auto red = ReadChannel(form, row, Form1::Channel::Red);
    auto green = ReadChannel(form, row, Form1::Channel::Green);
    auto blue = ReadChannel(form, row, Form1::Channel::Blue);
    if (!red || !green || !blue) {
        return kUnreadPad;
    }
    return {*red, *green, *blue};
}

std::optional<ChartPlot::Sample> ReadingOf(const Form1& form, int row) {
    const std::string& index = form.ColourIndex(row);
    const std::string& result = form.Results.at(static_cast<std::size_t>(row));
    if (vb::Trim(index).empty() || vb::Trim(result).empty()) {
        return std::nullopt;
    }
    return ChartPlot::Sample{vb::Val(index), vb::Val(result)};
}

} // namespace

std::vector<std::string> ChartPlot::Problems() const {
    std::vector<std::string> problems;
    for (const Point& point : points) {
        if (!point.problem.empty()) {
            problems.push_back(point.problem);
        }
    }
    return problems;
}

ChartPlot PlotChart(const Form1& form, const ReadingRecord& record,
                    const ConversionValues& conversion, int row) {
    ChartPlot plot;
    plot.row = row;
    int rows = std::min(form.RightPadCount + form.LeftPadCount, Form1::kRows);
    plot.inUse = row >= 0 && row < rows;
    if (!plot.inUse) {
        return plot;
    }
    plot.testName = form.TestName.at(static_cast<std::size_t>(row));
    plot.stripCaption = row < form.RightPadCount ? "Right strip: " + record.gStripName
                                                 : "Left strip: " + form.LeftStripName;
    for (int h = 1; h <= 6; ++h) {
        plot.points[static_cast<std::size_t>(h - 1)] = ReadPoint(form, row, h);
    }
    MarkDisorder(plot.points);

    ChartPoints points;
    std::transform(plot.points.begin(), plot.points.end(), points.begin(),
                   [](const ChartPlot::Point& point) { return point.at; });
    // The ends as a strip set-up takes them from the chart once it is saved.
    ChartEnds ends{points.front().value, points.back().value};
    for (int step = 0; step <= kHundredths; ++step) {
        double x = vb::Round(static_cast<double>(step) / kHundredths, 2);
        plot.curve.push_back({x, LookUpChart(points, x, ends, record.gSanitizer == 5).value});
    }
    plot.reading = ReadingOf(form, row);

    // The code the conversion read the row by.
    std::int16_t code = conversion.FormulaCode.at(static_cast<std::size_t>(row));
    ColourLevels pad = PadColourOf(form, row);
    for (ChartPlot::Point& point : plot.points) {
        point.swatch = ColourAtIndex(code, point.at.colour, pad);
    }
    for (const ChartPlot::Sample& sample : plot.curve) {
        if (auto colour = ColourAtIndex(code, sample.colour, pad)) {
            plot.band.push_back(*colour);
        }
    }
    return plot;
}

} // namespace brook
