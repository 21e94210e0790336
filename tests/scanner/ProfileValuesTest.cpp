/*
 * Checks the readers that take the brightness and gamma text from a stored profile and the
 * brightness from driver settings text. Each reader writes into the caller's strings only when a
 * matching line is found.
 */
#include "scanner/ProfileValues.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

TEST(ReadBrightnessAndGamma, LaterLinesWinAndEachKeyTakesItsWidth) {
    const struct {
        const char* profile;
        const char* bright;
        const char* gamma;
    } cases[] = {
        {"BrightnessRed=128\r\n", "128", "g"},
        {"BrightnessRed=12345\r\nGammaCorrection=2.25\r\n", "1234", "2.2"},
        {"BrightnessRed=100\r\nBrightnessRed=110\r\n", "110", "g"},
        {"BrightnessRed128\r\n", "Brig", "g"},            // no "=": the line's first characters
        {"GammaCorrectionBrightnessRed=9\r\n", "9", "g"}, // BrightnessRed is looked for first
        {"Contrast=5\nGammaCorrection=1.8", "b", "1.8"},  // LF alone, no last line end
        {"", "b", "g"},
    };
    for (const auto& c : cases) {
        // The start values b and g show which outputs a profile leaves untouched.
        std::string bright = "b";
        std::string gamma = "g";
        ReadBrightnessAndGamma(c.profile, bright, gamma);
        EXPECT_EQ(bright, c.bright) << c.profile;
        EXPECT_EQ(gamma, c.gamma) << c.profile;
    }
}

TEST(ReadDriverBrightness, TakesThreeCharactersOfEveryFCBrightnessLine) {
    std::string bright = "b";
    ReadDriverBrightness("FCContrast=110\r\nFCBrightness=1289\r\n", bright);
    EXPECT_EQ(bright, "128");
    // Ten million characters before the key line and control and high bytes after it do not stop
    // the reader, and the earlier 128 is overwritten by 7.
    std::string junk = std::string(10'000'000, 'x') + "FCBrightness=7\r\n\x01\x02\xff";
    ReadDriverBrightness(junk, bright);
    EXPECT_EQ(bright, "7") << "a long line and binary bytes are just text";
}

} // namespace
} // namespace brook
