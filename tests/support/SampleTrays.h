#pragma once

#include "support/TrayBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace brook::test {

// A pad colour whose colour index under the formula code rounds to the wanted index: the
// code's channels are set, the others stay at a mid grey. The blue of a raised-blue row (row 1
// of a strip of six or more pads) is set so that the raised value gives the index.
std::int32_t PadColourFor(std::string_view formulaCode, double colourIndex,
                          bool blueRaised = false);

// A tray of the sample catalogue with its request and the results the charts imply.
struct SampleTray {
    std::string file; // e.g. "chlorine-6way.bmp"
    std::string description;
    int sanitizer;
    std::string leftStrip; // empty: no left strip
    Bitmap image;
};

// Trays for the sample catalogue's class-0 strips (scanner model 2).
std::vector<SampleTray> SampleTrays();

} // namespace brook::test
