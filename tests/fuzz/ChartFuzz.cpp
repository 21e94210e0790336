// Chart texts and value templates: a point written from cells under a template, the chart's
// points read back, the bromine values put in.

#include "FuzzInput.h"
#include "colour/ChartPoint.h"
#include "colour/ChartText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto fields = brook::fuzz::Fields(brook::fuzz::Text(data, size), 4);
    brook::ChartPointText(fields[0], fields[1], fields[2]);
    std::string chart = brook::WithFixedBromineValues(fields[3]);
    for (int h = 1; h <= 6; ++h) {
        brook::ChartPoint point = brook::ReadChartPoint(fields[3], h);
        brook::ChartPoint next = brook::ReadChartPoint(chart, h);
        brook::InterpolateValue(point, next, point.colour / 2);
    }
    return 0;
}
