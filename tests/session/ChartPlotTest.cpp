/*
 * Checks the chart plot of one grid row: its chart points, a curve of 101 samples over colour
 * indexes 0.00 to 1.00, the reading's marker, pad colours along the axis and a reason for each
 * faulty point. Each test first runs the colour conversion so the form holds results and colour
 * indexes. It then builds the plot from the form, the reading record and the conversion's values.
 * The plot reads the form as it stands, so cells edited after the conversion show up in the
 * points.
 */
#include "session/ChartPlot.h"

#include "colour/TestRounding.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "session/ColourConversion.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "support/CatalogueBuilder.h"
#include "vb/VbNumber.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr double kTolerance = 1e-9;
// Six value and colour-index pairs from top to bottom; the borate chart is built with the template
// 9999 for its three-digit values.
const std::string kFreeChlorine =
    test::Chart({{10, .85}, {6, .70}, {3, .55}, {1, .40}, {0.5, .25}, {0, .10}});
const std::string kBorate =
    test::Chart({{240, .73}, {180, .60}, {120, .48}, {80, .36}, {40, .23}, {0, .10}}, "9999");

// One right strip pad and one left strip pad, read once (scanner model 1) through the
// conversion, as the strip set-up and the colour sampler leave them.
class ChartPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        record.gStripName = "Aquachrome Chlorine 6-Way";
        form.LeftStripName = "Borate Strip";
        form.RightPadCount = 1;
        form.LeftPadCount = 1;
        // Three characters per row: "G U" for row 0 and "R D" for row 1.
        form.Formula = "G UR D";
        Row(0, "Free Chlorine", kFreeChlorine, "99.9");
        Row(1, "Borate", kBorate, "9999");
        Colour(0, 120, 96, 120);
        Colour(1, 152, 120, 120);
    }
    void Row(int row, const std::string& name, const std::string& chart,
             const std::string& valueTemplate) {
        auto r = static_cast<std::size_t>(row);
        form.TestName[r] = name;
        form.AdjustVal[r] = valueTemplate;
        form.ChartText(row) = chart;
        // Each point takes seven characters, four of value and three of colour index. So the sixth
        // point's value starts at 7 * 5 = 35.
        form.ChartTop[r] = vb::CStr(vb::Val(chart.substr(0, 4)));
        form.ChartBottom[r] = vb::CStr(vb::Val(chart.substr(35, 4)));
    }
    void Colour(int row, int red, int green, int blue) {
        form.PadColour(row, Form1::Channel::Red) = std::to_string(red);
        form.PadColour(row, Form1::Channel::Green) = std::to_string(green);
        form.PadColour(row, Form1::Channel::Blue) = std::to_string(blue);
    }
    ChartPlot Plot(int row) { return PlotChart(form, record, conversion.Values(), row); }

    StartUpConfig config{.gScannerModel = 1};
    OperatorChoices choices{.gCalibrate = true};
    ReadingRecord record;
    Form1 form;
    // The conversion holds references to the four members above it, which are built first in
    // declaration order.
    ColourConversion conversion{config, choices, record, form};
};

TEST_F(ChartPlotTest, TheMarkerIsTheReadingAndLiesOnTheCurveAsTheTestRoundsIt) {
    for (int green : {30, 96, 140, 200, 240, 255}) {
        Colour(0, 120, green, 120);
        conversion.SIXWAY3();
        ChartPlot plot = Plot(0);
        ASSERT_TRUE(plot.reading) << green;
        EXPECT_EQ(plot.reading->colour, vb::Val(form.ColourIndex(0))) << green;
        EXPECT_EQ(plot.reading->value, vb::Val(form.Results[0])) << green;
        // The curve holds one sample per hundredth of colour index, so the reading's index times
        // 100 picks its sample; for example, 0.62 gives sample 62.
        auto at = static_cast<std::size_t>(std::lround(plot.reading->colour * 100));
        ASSERT_EQ(plot.curve.size(), 101u);
        EXPECT_EQ(plot.curve[at].colour, plot.reading->colour);
        EXPECT_NEAR(RoundForTest("Free Chlorine", plot.curve[at].value), plot.reading->value,
                    kTolerance)
            << "green " << green << " reads " << form.Results[0];
    }
}

TEST_F(ChartPlotTest, PointsAreTheChartsAndTheCurveRunsThroughThemAndBeyondItsEnds) {
    conversion.SIXWAY3();
    ChartPlot plot = Plot(0);
    EXPECT_EQ(plot.testName, "Free Chlorine");
    EXPECT_EQ(plot.stripCaption, "Right strip: Aquachrome Chlorine 6-Way");
    for (int h = 1; h <= 6; ++h) {
        const ChartPlot::Point& point = plot.points[static_cast<std::size_t>(h - 1)];
        EXPECT_EQ(point.at, ReadChartPoint(kFreeChlorine, h)) << h;
        EXPECT_TRUE(point.problem.empty()) << point.problem;
        auto at = static_cast<std::size_t>(std::lround(point.at.colour * 100));
        EXPECT_NEAR(plot.curve[at].value, point.at.value, kTolerance) << "through point " << h;
    }
    EXPECT_EQ(plot.curve.back().value, 10) << "the top above point 1";
    EXPECT_EQ(plot.curve.front().value, 0) << "the bottom below point 6";
    EXPECT_TRUE(plot.Problems().empty());
}

TEST_F(ChartPlotTest, AnEditedCellMovesItsPointAsSaveChangesWouldStoreIt) {
    conversion.SIXWAY3();
    form.ChartValue(0, 3) = "4.25"; // the template 99.9 stores 04.3
    form.ChartColourIndex(0, 3) = ".6";
    ChartPlot plot = Plot(0);
    // The point uses the stored value 4.3, not the typed 4.25, and the curve follows it at sample
    // 60.
    EXPECT_EQ(plot.points[2].at, (ChartPoint{4.3, .60}));
    EXPECT_NEAR(plot.curve[60].value, 4.3, kTolerance);
    EXPECT_TRUE(plot.Problems().empty());
}

TEST_F(ChartPlotTest, FaultyPointsAreMarkedWithAOneLineReason) {
    const struct {
        bool colour;
        int point;
        const char* text;
        const char* problem;
    } cases[] = {
        {true, 3, ".75", "Point 3: the colour index 0.75 is not below point 2's 0.70."},
        {true, 2, ".85", "Point 2: the colour index 0.85 is not below point 1's 0.85."},
        {false, 4, "4", "Point 4: the value 4 is above point 3's 3."},
        {false, 5, "abc", "Point 5: the value \"abc\" is not a number."},
        {false, 2, "123",
         "Point 2: the value 123 does not fit the chart's four characters "
         "(99.9)."},
        {true, 6, "x", "Point 6: the colour index \"x\" is not a number."},
        {true, 6, "1.5", "Point 6: the colour index 1.5 does not fit the chart (0.00 to 0.99)."},
    };
    conversion.SIXWAY3();
    // A copy of the converted form, restored before each case so only one cell is faulty at a time
    // and Problems() holds just that reason.
    const Form1 read = form;
    for (const auto& c : cases) {
        form = read;
        (c.colour ? form.ChartColourIndex(0, c.point) : form.ChartValue(0, c.point)) = c.text;
        ChartPlot plot = Plot(0);
        EXPECT_EQ(plot.points[static_cast<std::size_t>(c.point - 1)].problem, c.problem) << c.text;
        EXPECT_EQ(plot.Problems(), std::vector<std::string>{c.problem}) << c.text;
    }
}

TEST_F(ChartPlotTest, TheLeftStripsRowsAreCaptionedWithItsNameAndUnusedRowsShowNothing) {
    conversion.SIXWAY3();
    ChartPlot borate = Plot(1);
    EXPECT_TRUE(borate.inUse);
    EXPECT_EQ(borate.testName, "Borate");
    EXPECT_EQ(borate.stripCaption, "Left strip: Borate Strip");
    EXPECT_EQ(borate.points[0].at, (ChartPoint{240, .73}));
    ASSERT_TRUE(borate.reading);
    EXPECT_EQ(borate.reading->value, vb::Val(form.Results[1]));

    // Row 2 lies past the one right and one left pad, so it is not in use and gets no curve.
    ChartPlot unused = Plot(2);
    EXPECT_FALSE(unused.inUse);
    EXPECT_TRUE(unused.curve.empty());
}

TEST_F(ChartPlotTest, TheColoursAlongTheAxisAreThePadsAtEachIndex) {
    conversion.SIXWAY3();
    ChartPlot plot = Plot(0);
    ASSERT_EQ(plot.band.size(), plot.curve.size());
    for (std::size_t k : {0u, 35u, 62u, 100u}) {
        const ColourLevels& colour = plot.band[k];
        // For "G U" the index is 1 - green / 255, so each band colour's green maps back to the
        // curve's index at the same sample.
        EXPECT_NEAR(1 - colour.green / 255, plot.curve[k].colour, kTolerance) << "G U, at " << k;
        EXPECT_EQ(colour.red, 120) << "red is not in the formula";
    }
    ASSERT_TRUE(plot.points[0].swatch);
    EXPECT_NEAR(1 - plot.points[0].swatch->green / 255, .85, kTolerance);

    form.Formula = "GBUR D"; // green with blue has no formula
    conversion.SIXWAY3();
    // With no formula for row 0, there is nothing to colour the axis or the point swatches with.
    EXPECT_TRUE(Plot(0).band.empty());
    EXPECT_FALSE(Plot(0).points[0].swatch);
}

} // namespace
} // namespace brook
