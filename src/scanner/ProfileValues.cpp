/*
 * Pulls the brightness and gamma texts out of profile lines, cutting each matched value after "="
 * to a fixed width.
 */
#include "scanner/ProfileValues.h"

#include "vb/VbText.h"

namespace brook {

std::string ValueAfterEquals(std::string_view line, std::size_t length) {
    std::size_t equals = line.find('=');
    std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    // substr clamps, so a shorter value is kept whole: "GammaCorrection=2.25" with length 3 gives
    // "2.2", and "=1" gives "1".
    return std::string(value.substr(0, length));
}

void ReadBrightnessAndGamma(std::string_view profile, std::string& bright, std::string& gamma) {
    for (std::string_view line : vb::SplitLines(profile)) {
        if (vb::Contains(line, "BrightnessRed")) {
            bright = ValueAfterEquals(line, 4);
        } else if (vb::Contains(line, "GammaCorrection")) {
            gamma = ValueAfterEquals(line, 3);
        }
    }
}

void ReadDriverBrightness(std::string_view settings, std::string& bright) {
    for (std::string_view line : vb::SplitLines(settings)) {
        if (vb::Contains(line, "FCBrightness")) {
            bright = ValueAfterEquals(line, 3);
        }
    }
}

} // namespace brook
