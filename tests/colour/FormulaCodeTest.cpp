#include "colour/FormulaCode.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

TEST(FormulaCodeFor, EachTripleHasItsCodeAndNothingElseHasOne) {
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"G U", 1},
        {"R D", 2},
        {"GRU", 3},
        {"G D", 4},
        {"R U", 5},
        {"GRD", 6},
        {"RBU", 7},
        {"RBD", 8},
        {"GBU", 9},
        {"GBD", 0},
        {"g u", std::nullopt},
        {"G", std::nullopt},
        {"", std::nullopt},
        {"XYZ", std::nullopt},
    };
    for (const auto& [triple, code] : cases) {
        EXPECT_EQ(FormulaCodeFor(triple), code) << '"' << triple << '"';
    }
}

TEST(ColourIndexFor, EachCodeReadsItsChannels) {
    constexpr double kTolerance = 1e-12;
    const struct {
        std::int16_t code;
        double red, green, blue;
        std::optional<double> index;
    } cases[] = {
        {1, 10, 51, 90, 1 - 51 / 255.0},  // green, up
        {2, 51, 10, 90, 51 / 255.0},      // red, down
        {3, 100, 50, 0, 1 - 75 / 255.0},  // green and red, up
        {4, 10, 51, 90, 51 / 255.0},      // green, down
        {5, 51, 10, 90, 1 - 51 / 255.0},  // red, up
        {6, 100, 50, 0, 75 / 255.0},      // green and red, down
        {7, 100, 0, 50, 1 - 75 / 255.0},  // red and blue, up
        {8, 100, 0, 50, 75 / 255.0},      // red and blue, down
        {9, 100, 100, 100, std::nullopt}, // green and blue have no formula
        {0, 100, 100, 100, std::nullopt}, {12, 100, 100, 100, std::nullopt},
    };
    for (const auto& c : cases) {
        auto index = ColourIndexFor(c.code, c.red, c.green, c.blue);
        ASSERT_EQ(index.has_value(), c.index.has_value()) << c.code;
        if (index) {
            EXPECT_NEAR(*index, *c.index, kTolerance) << c.code;
        }
    }
}

} // namespace
} // namespace brook
