/*
 * Converts a pad's formula text to a code, and converts between colour channels and a colour index
 * in both directions. FormulaOf turns codes 1 to 8 into the channels they average and whether the
 * index runs up. ChannelShare computes that mean over 255, and both ColourIndexFor and
 * ColourAtIndex build on it.
 */
#include "colour/FormulaCode.h"

#include <algorithm>
#include <array>

namespace brook {
namespace {

struct FormulaEntry {
    std::string_view triple;
    std::int16_t code;
};

constexpr std::array<FormulaEntry, 10> kFormulaCodes = {{{"G U", 1},
                                                         {"R D", 2},
                                                         {"GRU", 3},
                                                         {"G D", 4},
                                                         {"R U", 5},
                                                         {"GRD", 6},
                                                         {"RBU", 7},
                                                         {"RBD", 8},
                                                         {"GBU", 9},
                                                         {"GBD", 0}}};

// What a code's index is made of: the share of the named channels (their mean over 255), or
// one minus it ("up": the index rises as the channels darken).
struct Formula {
    bool red = false;
    bool green = false;
    bool blue = false;
    bool up = false;
};

// Codes 9 and 0, green with blue, give no formula, and neither does any unknown code.
std::optional<Formula> FormulaOf(std::int16_t code) {
    switch (code) {
    case 1:
        return Formula{.green = true, .up = true};
    case 2:
        return Formula{.red = true};
    case 3:
        return Formula{.red = true, .green = true, .up = true};
    case 4:
        return Formula{.green = true};
    case 5:
        return Formula{.red = true, .up = true};
    case 6:
        return Formula{.red = true, .green = true};
    case 7:
        return Formula{.red = true, .blue = true, .up = true};
    case 8:
        return Formula{.red = true, .blue = true};
    default:
        return std::nullopt;
    }
}

// Every formula uses at least one channel, so count is never 0 here. Red 100 with green 120 gives
// 110/255, about 0.431.
double ChannelShare(const Formula& formula, ColourLevels colour) {
    double sum = 0;
    int count = 0;
    for (auto [used, channel] :
         {std::pair{formula.green, colour.green}, std::pair{formula.red, colour.red},
          std::pair{formula.blue, colour.blue}}) {
        if (used) {
            sum += channel;
            ++count;
        }
    }
    return (sum / count) / 255;
}

} // namespace

std::optional<std::int16_t> FormulaCodeFor(std::string_view triple) {
    for (const auto& entry : kFormulaCodes) {
        if (triple == entry.triple) {
            return entry.code;
        }
    }
    return std::nullopt;
}

std::optional<double> ColourIndexFor(std::int16_t code, double red, double green, double blue) {
    auto formula = FormulaOf(code);
    if (!formula) {
        return std::nullopt;
    }
    double share = ChannelShare(*formula, {red, green, blue});
    // For an up code the index is 1 - share, so code 3 with that colour gives about 0.569.
    return formula->up ? 1 - share : share;
}

std::optional<ColourLevels> ColourAtIndex(std::int16_t code, double index, ColourLevels pad) {
    auto formula = FormulaOf(code);
    if (!formula) {
        return std::nullopt;
    }
    // Turned back into a share: an up code at index 0.6 needs a mean of 102.
    double share = formula->up ? 1 - index : index;
    // Every used channel moves by the same amount, so code 2 at index 0.6 moves red 100 by 53 to
    // 153. Clamping at 0 or 255 can leave the result short of the index.
    double shift = (share - ChannelShare(*formula, pad)) * 255;
    auto moved = [shift](bool used, double channel) {
        return used ? std::clamp(channel + shift, 0.0, 255.0) : channel;
    };
    return ColourLevels{moved(formula->red, pad.red), moved(formula->green, pad.green),
                        moved(formula->blue, pad.blue)};
}

} // namespace brook
