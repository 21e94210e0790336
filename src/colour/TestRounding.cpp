/*
 * Picks a rounding rule by test-name prefix, trying one group after another.
 */
#include "colour/TestRounding.h"

#include "vb/VbNumber.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace brook {
namespace {

bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    // A name shorter than two characters is compared whole, so it matches no prefix.
    std::string_view head = name.substr(0, 2);
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return head == p; });
}

// Halves go up, to the next multiple of the step.
double RoundToStep(double value, double step) {
    double q = value / step;
    double whole = std::floor(q);
    // 37.5 by 25 gives q 1.5, which rounds up to 50; 12.4 by 5 gives 2.48, which rounds down to
    // 10.
    return (q - whole >= 0.5 ? whole + 1 : whole) * step;
}

} // namespace

double RoundForTest(std::string_view testName, double value) {
    if (StartsWithAny(testName, {"pH", "To", "Fr", "Br", "Co", "Ir", "Po"})) {
        return vb::Round(value, 1);
    }
    if (StartsWithAny(testName, {"Ha"})) {
        return vb::Round(RoundToStep(value, 25), 0);
    }
    if (StartsWithAny(testName, {"Cy", "Bo", "Al"})) {
        return RoundToStep(value, 5);
    }
    if (StartsWithAny(testName, {"Bi", "Pe", "PA"})) {
        return vb::Round(value, 0);
    }
    return value;
}

} // namespace brook
