#include "colour/ChartText.h"

#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <algorithm>
#include <array>

namespace brook {

namespace {

std::string Written(std::string_view cell, std::string_view pattern) {
    auto number = vb::ParseNumber(cell);
    return number ? vb::Format(*number, pattern) : std::string(cell);
}

} // namespace

std::string ChartValueText(std::string_view valueTemplate, std::string_view valueCell) {
    std::string format(valueTemplate);
    std::replace(format.begin(), format.end(), '9', '0');
    return Written(valueCell, format);
}

std::string ChartColourText(std::string_view colourCell) {
    return Written(colourCell, ".00");
}

std::string ChartPointText(std::string_view valueTemplate, std::string_view valueCell,
                           std::string_view colourCell) {
    return ChartValueText(valueTemplate, valueCell) + ChartColourText(colourCell);
}

bool ValueCellFits(std::string_view valueTemplate, std::string_view valueCell) {
    // Text that is not a number would be stored as it is and break the chart for every later
    // reading, even where it happens to have the right length ("abc" for ".85").
    return vb::ParseNumber(valueCell) && ChartValueText(valueTemplate, valueCell).size() == 4;
}

bool ColourCellFits(std::string_view colourCell) {
    return vb::ParseNumber(colourCell) && ChartColourText(colourCell).size() == 3;
}

std::string WithFixedBromineValues(std::string_view chart) {
    constexpr std::array<std::string_view, 6> kValues = {"20.0", "10.0", "06.0",
                                                         "04.0", "02.0", "00.0"};
    std::string fixed;
    for (std::size_t h = 0; h < kValues.size(); ++h) {
        fixed += std::string(kValues[h]) + std::string(vb::Mid(chart, 7 * h + 5, 3));
    }
    return fixed;
}

} // namespace brook
