/*
 * Checks the colour conversion run by SIXWAY3. For each row it turns the pad's red, green and blue
 * into a colour index by the row's three-character formula code, looks the index up in the row's
 * chart to get a result, and writes both back to the form as text. A run also shows the chart
 * points in the grid cells and clears the edited mark. It keeps total chlorine at least at free
 * chlorine outside calibration, and for scanner model 2 it averages a second pass with the first.
 * The per-test rounding table is checked on its own.
 */
#include "session/ColourConversion.h"

#include "colour/TestRounding.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "support/CatalogueBuilder.h"
#include "vb/VbNumber.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brook {
namespace {

// Chart of the interpolation example: 20 at .85, 10 at .50, and lower points below.
const std::string kChlorineChart =
    test::Chart({{20, .85}, {10, .50}, {6, .40}, {4, .30}, {2, .15}, {0, .05}});

class ConversionTest : public ::testing::Test {
protected:
    // A row with its test name, formula code, chart and colour; the chart bounds are the
    // chart's first and last values, as the strip set-up leaves them.
    void Row(int row, const std::string& name, const std::string& code, const std::string& chart,
             int red, int green, int blue) {
        auto r = static_cast<std::size_t>(row);
        form.TestName[r] = name;
        // Formula holds three characters per row. It is padded with spaces so row r's code can go
        // at 3r even when earlier rows have none.
        if (form.Formula.size() < 3 * r + 3) {
            form.Formula.resize(3 * r + 3, ' ');
        }
        form.Formula.replace(3 * r, 3, code);
        form.ChartText(row) = chart;
        form.ChartTop[r] = vb::CStr(vb::Val(chart.substr(0, 4)));
        form.ChartBottom[r] = vb::CStr(vb::Val(chart.substr(35, 4)));
        form.PadColour(row, Form1::Channel::Red) = std::to_string(red);
        form.PadColour(row, Form1::Channel::Green) = std::to_string(green);
        form.PadColour(row, Form1::Channel::Blue) = std::to_string(blue);
        form.RightPadCount =
            std::max<std::int16_t>(form.RightPadCount, static_cast<std::int16_t>(row + 1));
    }
    // Green that makes a "G U" index of x.
    static int GreenFor(double x) { return static_cast<int>(std::lround(255 * (1 - x))); }
    std::string Convert() {
        conversion.SIXWAY3();
        return form.Results[0];
    }

    StartUpConfig config{.gScannerModel = 1};
    OperatorChoices choices;
    ReadingRecord record;
    Form1 form;
    ColourConversion conversion{config, choices, record, form};
};

TEST_F(ConversionTest, ColourIndexesFollowTheFormulaCodes) {
    const struct {
        const char* code;
        int red, green, blue;
        const char* index;
    } cases[] = {
        {"G U", 10, 51, 90, "0.8"},  {"R D", 51, 10, 90, "0.2"},  {"GRU", 100, 50, 0, "0.71"},
        {"G D", 10, 51, 90, "0.2"},  {"R U", 51, 10, 90, "0.8"},  {"GRD", 100, 50, 0, "0.29"},
        {"RBU", 100, 0, 50, "0.71"}, {"RBD", 100, 0, 50, "0.29"},
    };
    // Up codes take 1 minus the channel's fraction of 255, and down codes take the fraction
    // itself. Two-channel codes use the mean; for example, GRU gives 1 - (100 + 50) / 2 / 255 =
    // 0.706, shown as 0.71.
    for (const auto& c : cases) {
        // A fresh form for each case, so no earlier row's code or index carries over.
        form = Form1();
        Row(0, "Other", c.code, kChlorineChart, c.red, c.green, c.blue);
        conversion.SIXWAY3();
        EXPECT_EQ(form.ColourIndex(0), c.index) << c.code;
    }
}

TEST_F(ConversionTest, CodesWithoutAFormulaKeepThePreviousIndex) {
    Row(0, "Other", "G U", kChlorineChart, 0, GreenFor(.40), 0);
    Row(1, "Other", "GBU", kChlorineChart, 0, 0, 0);
    Row(2, "Other", "XYZ", kChlorineChart, 0, 0, 0);
    conversion.SIXWAY3();
    // Both rows show row 0's index: GBU has a code, 9, but no formula, and XYZ is no code at all.
    EXPECT_EQ(form.ColourIndex(1), "0.4");
    EXPECT_EQ(form.ColourIndex(2), "0.4");
    EXPECT_EQ(conversion.Values().FormulaCode[1], 9);
    EXPECT_EQ(conversion.Values().FormulaCode[2], 0)
        << "an unknown triple keeps the code the row had";
}

TEST_F(ConversionTest, ChartLookupInterpolatesAndBounds) {
    const struct {
        double x;
        const char* result;
    } cases[] = {
        {.50, "  10"}, // exactly a point: its value
        {.80, "18.6"}, // t = 0.142857 truncated to 0.14: 20 - 10 * 0.14
        {.90, "  20"}, // above point 1: the chart top
        {.02, "   0"}, // below point 6: the chart bottom
        {.00, "   0"}, // index 0: the bottom value
    };
    for (const auto& c : cases) {
        form = Form1();
        Row(0, "Free Chlorine", "G U", kChlorineChart, 0, GreenFor(c.x), 0);
        EXPECT_EQ(Convert(), c.result) << c.x;
    }
}

TEST_F(ConversionTest, IndexZeroGivesTheBottomEvenWithAPointAtZero) {
    Row(0, "Other", "G U",
        test::Chart({{20, .85}, {10, .50}, {6, .40}, {4, .30}, {3, .15}, {1, .00}}), 0, 255, 0);
    // Green 255 gives index 0, which takes the bottom read from the sixth point.
    EXPECT_EQ(Convert(), "   1");
}

TEST_F(ConversionTest, ChartCellsShowThePointsAndMarkTheChartsEdited) {
    Row(0, "Free Chlorine", "G U", kChlorineChart, 0, GreenFor(.5), 0);
    conversion.SIXWAY3();
    EXPECT_EQ(form.ChartValue(0, 1), "20");
    // Values show without padding or a trailing .0, and colour indexes keep their leading dot.
    EXPECT_EQ(form.ChartValue(0, 6), "0");
    EXPECT_EQ(form.ChartColourIndex(0, 1), ".85");
    EXPECT_EQ(form.ChartColourIndex(0, 6), ".05");
    EXPECT_FALSE(choices.gChartEdited) << "the end of a reading clears the mark";
    EXPECT_FALSE(form.Clear1.visible);
}

TEST(RoundForTest, EachTestHasItsRounding) {
    const struct {
        const char* name;
        double value;
        double rounded;
    } cases[] = {
        {"Hardness", 137.4, 125},     {"Hardness", 137.5, 150},    {"Hardness", 12.4, 0},
        {"Cyanuric Acid", 42.5, 45},  {"Cyanuric Acid", 42.4, 40}, {"Borate", 17.5, 20},
        {"Alkalinity", 121, 120},     {"pH", 7.25, 7.2},           {"pH", 7.75, 7.8},
        {"Free Chlorine", 3.94, 3.9}, {"Total", 0.05, 0},          {"Bromine", 6.66, 6.7},
        {"Copper", 0.35, 0.4},        {"Iron", 0.25, 0.2},         {"Potassium", 1.15, 1.2},
        {"Biguanide", 2.5, 2},        {"Peroxide", 3.5, 4},        {"PA test", 0.4, 0},
        {"Salt", 1.234, 1.234},       {"ph", 7.25, 7.25},          {"", 3.3, 3.3},
    };
    // Names match exactly as written: "ph", "Salt" and an empty name pass the value through
    // unchanged.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundForTest(c.name, c.value), c.rounded) << c.name << " " << c.value;
    }
}

TEST_F(ConversionTest, ShortValuesAreRightAlignedToFourCharacters) {
    const std::pair<double, const char*> cases[] = {
        {7.5, " 7.5"}, {0, "   0"}, {100, " 100"}, {12.5, "12.5"}};
    for (auto [value, shown] : cases) {
        form = Form1();
        // The template 9999 lets 100 fill four characters; smaller values use 99.9 and are padded
        // on the left.
        Row(0, "Other", "G U",
            test::Chart({{value, .70}, {value, .60}, {0, .50}, {0, .40}, {0, .30}, {0, .20}},
                        value >= 100 ? "9999" : "99.9"),
            0, GreenFor(.70), 0);
        EXPECT_EQ(Convert(), shown) << value;
    }
}

TEST_F(ConversionTest, RowOneOfASixPadStripSeesBlueRaisedByATenth) {
    for (int row = 0; row < 6; ++row) {
        // All six rows are alike, yet row 1 reads differently because the conversion adds 10 to
        // its blue before the formula.
        Row(row, "Other", "RBU", kChlorineChart, 100, 0, 100);
    }
    conversion.SIXWAY3();
    EXPECT_EQ(form.ColourIndex(0), "0.61") << "1 - (100 + 100) / 2 / 255";
    EXPECT_EQ(form.ColourIndex(1), "0.59") << "1 - (100 + 110) / 2 / 255";
    EXPECT_EQ(form.ColourIndex(2), "0.61");
}

TEST_F(ConversionTest, TotalChlorineIsNeverBelowFreeAtTheEndOfAReading) {
    for (bool calibrating : {false, true}) {
        form = Form1();
        choices.gCalibrate = calibrating;
        Row(0, "Total Chlorine", "G U", kChlorineChart, 0, GreenFor(.05), 0);
        Row(1, "Free Chlorine", "G U",
            test::Chart({{1.5, .85}, {1.5, .50}, {1.5, .40}, {1.5, .30}, {1.5, .15}, {1.5, .05}},
                        "9.99"),
            0, GreenFor(.5), 0);
        // With the bottom set to 1, total reads 1 when calibrating; otherwise it is raised to free
        // chlorine's 1.5.
        form.ChartBottom[0] = "1";
        conversion.SIXWAY3();
        EXPECT_EQ(form.Results[1], " 1.5");
        EXPECT_EQ(form.Results[0], calibrating ? "   1" : " 1.5") << "calibrating " << calibrating;
    }
}

TEST_F(ConversionTest, OnlyOneOfTotalAndFreeChangesNothing) {
    Row(0, "Total Chlorine", "G U", kChlorineChart, 0, GreenFor(.05), 0);
    // With no Free Chlorine row, total keeps its own reading of 0.
    Row(1, "pH", "G U", kChlorineChart, 0, GreenFor(.5), 0);
    conversion.SIXWAY3();
    EXPECT_EQ(form.Results[0], "   0");
}

TEST_F(ConversionTest, ModelTwoAveragesTheSecondPassWithTheFirst) {
    config.gScannerModel = 2;
    // Index 0.437 between .50 (10) and .40 (6): t = 0.63 -> 7.48 first pass.
    Row(0, "Free Chlorine", "G U", kChlorineChart, 0, GreenFor(.44), 0);
    conversion.SIXWAY3();
    EXPECT_EQ(form.Results[0], "7.6") << "first pass: unrounded, no blanks";
    EXPECT_DOUBLE_EQ(conversion.Values().FirstPassValue[0], 7.6);
    EXPECT_EQ(form.ColourIndex(0), "0.44");

    record.gSecondPass = true;
    // The second pass reads index .40, exactly the point worth 6.
    form.PadColour(0, Form1::Channel::Green) = std::to_string(GreenFor(.40));
    conversion.SIXWAY3();
    EXPECT_EQ(form.Results[0], " 6.8") << "(7.6 + 6) / 2, rounded and aligned";
    EXPECT_EQ(form.ColourIndex(0), "0.42") << "the mean of both passes' indexes";
}

TEST_F(ConversionTest, ASecondPassAfterATrayMessageIsNotAveraged) {
    config.gScannerModel = 2;
    Row(0, "Free Chlorine", "G U", kChlorineChart, 0, GreenFor(.44), 0);
    conversion.SIXWAY3();
    record.gSecondPass = true;
    // A tray message between the passes makes the second pass stand alone, so its result is the
    // plain 6.
    record.gTrayOut = true;
    form.PadColour(0, Form1::Channel::Green) = std::to_string(GreenFor(.40));
    conversion.SIXWAY3();
    EXPECT_EQ(form.Results[0], "   6");
    EXPECT_EQ(form.ColourIndex(0), "0.44") << "the first pass's index stays";
}

TEST_F(ConversionTest, ResultTextHasALinePerTestWithColours) {
    // GreenFor(.5) is lround(127.5) = 128, the green in the first line. Each line holds the test
    // name's first two characters, the result text and the three pad colours. pH's green of 2
    // gives index 0.99, above point 1, so it reads the top value, 20.
    Row(0, "Free Chlorine", "G U", kChlorineChart, 201, GreenFor(.5), 180);
    Row(1, "pH", "G U", kChlorineChart, 1, 2, 3);
    conversion.SIXWAY3();
    EXPECT_EQ(form.ResultText, "Fr,  10,201,128,180\r\npH,  20,1,2,3\r\n");
}

} // namespace
} // namespace brook
