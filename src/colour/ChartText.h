#pragma once

#include <string>
#include <string_view>

namespace brook {

// One chart point as the catalogue stores it: the value cell written with the row's value
// template (its nines as zeros: "99.9" writes 6 as "06.0"), then the colour cell written
// ".00". A cell that is not a number is taken as it is. A right point is 7 characters.
std::string ChartPointText(std::string_view valueTemplate, std::string_view valueCell,
                           std::string_view colourCell);
// Its two parts: the value (4 characters when right) and the colour index (3).
std::string ChartValueText(std::string_view valueTemplate, std::string_view valueCell);
std::string ChartColourText(std::string_view colourCell);

// Whether a cell can be stored as its part of a chart point: a number that comes out 4
// characters long with the row's value template (a value), or 3 with ".00" (a colour index).
bool ValueCellFits(std::string_view valueTemplate, std::string_view valueCell);
bool ColourCellFits(std::string_view colourCell);

// A chart with the fixed values 20.0, 10.0, 06.0, 04.0, 02.0 and 00.0 and its own colours
// (the bromine strips' second row as it is saved).
std::string WithFixedBromineValues(std::string_view chart);

} // namespace brook
