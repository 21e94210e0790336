#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

// What a rewrite puts into the scanner's profile files: the brightness and gamma boxes' texts
// and the five pad-location scroll bars (LR, LR2, LR3, UD, UD2).
struct ProfileInputs {
    std::string brightness;
    std::string gamma;
    std::array<std::int16_t, 5> palette{};
};

// The rewritten text of a scan profile ("Scandall.fts"), each line followed by CR LF. A line's
// key part is the text up to and including its first "=" (nothing without one); the first
// rule that fits gives the new line: "Contrast" or "Brightness" anywhere, the brightness;
// "GammaCorrection", the gamma; "GammaRed", "GammaGreen" or "GammaBlue", the gamma times ten in
// two digits; "Palette", "-" and the five bars in two digits each; any other line stays.
std::string RewriteScanProfile(std::string_view profile, const ProfileInputs& inputs);

// The same for the kind-4 driver's settings ("avscan32.ini"): "FCBrightness", the brightness;
// "FCContrast", the brightness brought 10 towards 100..110; "Palette" as above.
std::string RewriteDriverSettings(std::string_view settings, const ProfileInputs& inputs);

} // namespace brook
