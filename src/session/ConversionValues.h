#pragma once

#include <array>
#include <cstdint>

namespace brook {

// The colour-to-value conversion's working values. They live as long as the conversion: the
// colour index carries over to the next row and the next reading (a row without a formula
// keeps the index before it), a row's formula code stays when its text names none, and the
// first pass's values wait for the second pass.
struct ConversionValues {
    static constexpr int kRows = 8;

    double TestValue = 0.0;
    std::int16_t ChartBracket = 0;
    double ColourIndex = 0.0;
    double PointValue = 0.0;
    double PointColour = 0.0;
    double NextValue = 0.0;
    double NextColour = 0.0;
    std::array<std::int16_t, kRows> FormulaCode{};
    std::array<double, kRows> FirstPassValue{};
};

} // namespace brook
