/*
 * Checks the two line rewriters that turn a stored scanner profile and a driver settings text into
 * ones carrying the chosen brightness, gamma and palette. Each line is matched by key word and
 * then replaced, rebuilt from the inputs or passed through unchanged, and every output line ends
 * in CR LF.
 */
#include "scanner/ProfileRewriter.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// The brightness has a leading space that every rewritten value drops. Gamma 2.2 appears as 22 in
// the per-colour gamma keys. The five palette numbers come out joined after a "-", with 5 and 6
// padded to 05 and 06.
const ProfileInputs kInputs{" 128", "2.2", {77, 40, 150, 5, 6}};

TEST(RewriteScanProfile, EachKeyWordHasItsRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"BrightnessRed=100", "BrightnessRed=128"},
        {"Contrast=7", "Contrast=128"},
        {"GammaCorrection=2.2", "GammaCorrection=2.2"},
        {"GammaRed=20", "GammaRed=22"},
        {"GammaBlue=5", "GammaBlue=22"},
        {"Palette=-0000000000", "Palette=-77401500506"},
        {"Brightness only", "128"}, // no "=": the value alone
        {"ContrastBrightness=1=2", "ContrastBrightness=128"},
        {"Resolution=150", "Resolution=150"},
        {"", ""},
    };
    for (auto [line, rewritten] : cases) {
        EXPECT_EQ(RewriteScanProfile(std::string(line) + "\r\n", kInputs),
                  std::string(rewritten) + "\r\n")
            << line;
    }
}

TEST(RewriteScanProfile, GammaTimesTenHasAtLeastTwoDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5", "GammaGreen=05"}, {"2.2", "GammaGreen=22"}, {"12", "GammaGreen=120"}};
    for (auto [gamma, line] : cases) {
        ProfileInputs inputs = kInputs;
        inputs.gamma = gamma;
        // The input has no line end, yet the result gets one.
        EXPECT_EQ(RewriteScanProfile("GammaGreen=1", inputs), std::string(line) + "\r\n");
    }
}

TEST(RewriteDriverSettings, ContrastFollowsTheBrightnessIntoItsBand) {
    const std::pair<const char*, const char*> cases[] = {{"95", "FCContrast=105"},
                                                         {"105", "FCContrast=105"},
                                                         {"120", "FCContrast=110"},
                                                         {"-10", "FCContrast="},
                                                         {" 100", "FCContrast=100"}};
    for (auto [brightness, line] : cases) {
        ProfileInputs inputs = kInputs;
        inputs.brightness = brightness;
        EXPECT_EQ(RewriteDriverSettings("FCContrast=99\r\n", inputs), std::string(line) + "\r\n")
            << brightness;
    }
    // A last line without its own CR LF gets one, and a key with no rule passes through as it is.
    EXPECT_EQ(RewriteDriverSettings("FCBrightness=9\r\nPalette=x\r\nOther=1", kInputs),
              "FCBrightness=128\r\nPalette=-77401500506\r\nOther=1\r\n");
}

} // namespace
} // namespace brook
