#pragma once

#include <string_view>

namespace brook {

// Rounds a test value the way its test is reported, chosen by the first two characters of the
// test name: one decimal for pH, chlorine, bromine, copper, iron and "Po"; hardness to the
// nearest 25; cyanuric acid, borate and alkalinity to the nearest 5; biguanide, peroxide and
// "PA" to whole numbers; any other test unchanged.
double RoundForTest(std::string_view testName, double value);

} // namespace brook
