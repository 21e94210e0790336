/*
 * Paints synthetic tray bitmaps for the sample catalogue. PadColourFor searches for a channel
 * level whose colour index under a formula code rounds to the wanted index. SampleTrays uses it to
 * colour the pads of three trays through TrayBuilder, and pairs each tray with its sanitizer
 * number and its optional left-strip name.
 */
#include "support/SampleTrays.h"

#include <cmath>
#include <stdexcept>

namespace brook::test {
namespace {

// Level kept by every channel the formula code does not use.
constexpr int kOtherChannels = 120;

// Codes ending in U compute 1 minus the scaled level, and codes ending in D use the scaled level
// directly. Two-channel codes average their channels first, so "G U" with green 100 gives 1 −
// 100/255 ≈ 0.608.
double IndexOf(std::string_view code, int red, int green, int blue) {
    if (code == "G U")
        return 1 - green / 255.0;
    if (code == "R D")
        return red / 255.0;
    if (code == "GRU")
        return 1 - ((green + red) / 2.0) / 255.0;
    if (code == "G D")
        return green / 255.0;
    if (code == "R U")
        return 1 - red / 255.0;
    if (code == "GRD")
        return ((green + red) / 2.0) / 255.0;
    if (code == "RBU")
        return 1 - ((red + blue) / 2.0) / 255.0;
    if (code == "RBD")
        return ((red + blue) / 2.0) / 255.0;
    throw std::invalid_argument("no colour formula for this code");
}

} // namespace

// Tries levels 0 to 255 in order, with one shared level for every channel the code names. It
// returns the first level whose index matches the wanted index to two decimals.
std::int32_t PadColourFor(std::string_view code, double colourIndex, bool blueRaised) {
    for (int level = 0; level <= 255; ++level) {
        int red = kOtherChannels, green = kOtherChannels, blue = kOtherChannels;
        bool usesRed = code.find('R') != std::string_view::npos;
        bool usesGreen = code.find('G') != std::string_view::npos;
        // Blue is only looked for in the first two characters, as in "RBU".
        bool usesBlue = code.substr(0, 2).find('B') != std::string_view::npos;
        red = usesRed ? level : red;
        green = usesGreen ? level : green;
        blue = usesBlue ? level : blue;
        // A raised-blue pad is read with blue plus a tenth of it. For "RBU" at .38, level 150 is
        // the first match: blue is read as 165, (150+165)/2 = 157.5, and 1 − 157.5/255 ≈ 0.382,
        // which rounds to 38. The returned colour still holds the unraised blue, 150.
        int seenBlue = blueRaised ? blue + static_cast<int>(std::floor(blue * 0.1)) : blue;
        if (std::round(IndexOf(code, red, green, seenBlue) * 100) ==
            std::round(colourIndex * 100)) {
            return Colour(red, green, blue);
        }
    }
    // Reached when the index lies outside the code's range, such as a "G U" index above 1.
    throw std::invalid_argument("no colour gives that index");
}

std::vector<SampleTray> SampleTrays() {
    std::vector<SampleTray> trays;
    {
        // Free chlorine between chart points, total chlorine below it (raised to free by the
        // chlorine rule), and the other pads on chart points.
        PadColours pads = {PadColourFor("G U", .62), PadColourFor("RBU", .38, true),
                           PadColourFor("G U", .58), PadColourFor("R U", .50),
                           PadColourFor("GRU", .46), PadColourFor("R D", .54)};
        // Sanitizer 1 with no left strip. The second pad of the six-pad strip is RBU with raised
        // blue, which matches row 1 of a strip of six or more pads.
        trays.push_back({"chlorine-6way.bmp", "chlorine pool, six-way strip", 1, "",
                         TrayBuilder().RightStrip(TrayBuilder::AquachSixPads(), pads).Build()});
    }
    {
        // The chlorine strip's six pads, the total chlorine pad read as bromine.
        PadColours pads = {PadColourFor("G U", .30), PadColourFor("RBU", .45, true),
                           PadColourFor("G U", .62), PadColourFor("R U", .44),
                           PadColourFor("GRU", .58), PadColourFor("R D", .40)};
        // Sanitizer 2, with a one-pad left strip named "Borate Strip" at the first pad position.
        trays.push_back({"bromine-borate.bmp", "bromine spa with a Borate strip", 2, "Borate Strip",
                         TrayBuilder()
                             .RightStrip(TrayBuilder::AquachSixPads(), pads)
                             .LeftStrip({TrayBuilder::kFirstPadTop}, {PadColourFor("R D", .60)})
                             .Build()});
    }
    {
        // Four pads, so no pad uses raised blue; the left strip is named "Peroxide Strip" and the
        // tray has sanitizer 3.
        PadColours pads = {PadColourFor("R U", .50), PadColourFor("G U", .68),
                           PadColourFor("R U", .44), PadColourFor("GRU", .34)};
        trays.push_back({"biguanide-peroxide.bmp", "biguanide pool with a Peroxide strip", 3,
                         "Peroxide Strip",
                         TrayBuilder()
                             .RightStrip(TrayBuilder::PlainFourPads(), pads)
                             .LeftStrip({TrayBuilder::kFirstPadTop}, {PadColourFor("RBU", .40)})
                             .Build()});
    }
    return trays;
}

} // namespace brook::test
