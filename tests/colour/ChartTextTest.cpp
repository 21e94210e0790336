/*
 * Tests ChartPointText, which writes one chart point as its value laid out by a template and then
 * its colour to two decimals. It also tests WithFixedBromineValues, which replaces a chart's
 * values and keeps its colours.
 */
#include "colour/ChartText.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// Points are seven characters as a rule, but a value too wide for its template or a colour of 1
// gives eight, a colour of .605 rounds to .61, and a value that is not a number is copied as it
// is.
TEST(ChartPointText, TheTemplateWritesTheValueAndTheColourHasTwoDecimals) {
    const struct {
        const char* valueTemplate;
        const char* value;
        const char* colour;
        const char* point;
    } cases[] = {
        {"99.9", "20", ".85", "20.0.85"},   {"99.9", "6", "0.45", "06.0.45"},
        {"9.99", "1.5", ".3", "1.50.30"},   {"9999", "250", ".605", "0250.61"},
        {"99.9", "100", ".85", "100.0.85"}, // too wide for its template: 8 characters
        {"99.9", "20", "1", "20.01.00"},    // a colour index of 1: 8 characters
        {"99.9", "x", ".85", "x.85"},       // not a number: taken as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartPointText(c.valueTemplate, c.value, c.colour), c.point) << c.value;
    }
}

// Six seven-character points make the 42-character chart.
TEST(ChartPointText, TheExampleChartIsFortyTwoCharacters) {
    const char* values[] = {"20", "10", "6", "4", "2", "0"};
    const char* colours[] = {".85", ".60", ".45", ".30", ".15", ".05"};
    std::string chart;
    for (int h = 0; h < 6; ++h) {
        chart += ChartPointText("99.9", values[h], colours[h]);
    }
    EXPECT_EQ(chart, "20.0.8510.0.6006.0.4504.0.3002.0.1500.0.05");
}

// The values 8 down to 3 become 20, 10, 6, 4, 2 and 0, while each colour stays in place.
TEST(WithFixedBromineValues, KeepsTheColoursAndFixesTheValues) {
    EXPECT_EQ(WithFixedBromineValues("08.0.9107.0.8006.0.7005.0.6004.0.5003.0.40"),
              "20.0.9110.0.8006.0.7004.0.6002.0.5000.0.40");
}

} // namespace
} // namespace brook
