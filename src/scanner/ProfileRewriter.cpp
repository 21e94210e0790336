/*
 * Rewrites the scanner's profile texts line by line. Rewrite splits the text, asks a per-file rule
 * for a new value and joins that value to the line's key part. The two public functions differ
 * only in their rules, which are tried in order, so the first matching key name wins.
 */
#include "scanner/ProfileRewriter.h"

#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <functional>
#include <optional>

namespace brook {
namespace {

std::string LeftTrimmed(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    // Only leading spaces are removed; tabs and trailing spaces stay, and an all-space text gives
    // an empty value.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string KeyPart(std::string_view line) {
    auto equals = line.find('=');
    // Keeps the "="; a line without one has an empty key part, so a matching rule replaces the
    // whole line with the bare value.
    return equals == std::string_view::npos ? std::string()
                                            : std::string(line.substr(0, equals + 1));
}

// For example, bars 5, 12, 3, 40 and 7 give "-0512034007".
std::string PaletteValue(const ProfileInputs& inputs) {
    std::string value = "-";
    for (std::int16_t bar : inputs.palette) {
        value += vb::Format(bar, "00");
    }
    return value;
}

// Rewrites every line (CR LF or LF separated) through the rule, which gives the new value
// after the key part or nothing to keep the line; every line then ends with CR LF.
std::string Rewrite(std::string_view text,
                    const std::function<std::optional<std::string>(std::string_view)>& rule) {
    std::string out;
    for (std::string_view line : vb::SplitLines(text)) {
        auto value = rule(line);
        out += value ? KeyPart(line) + *value : std::string(line);
        out += "\r\n";
    }
    return out;
}

} // namespace

std::string RewriteScanProfile(std::string_view profile, const ProfileInputs& inputs) {
    return Rewrite(profile, [&](std::string_view line) -> std::optional<std::string> {
        // Tested first, so any line naming Contrast or Brightness gets the brightness even when it
        // also names a gamma or palette key.
        if (vb::Contains(line, "Contrast") || vb::Contains(line, "Brightness")) {
            return LeftTrimmed(inputs.brightness);
        }
        if (vb::Contains(line, "GammaCorrection")) {
            return LeftTrimmed(inputs.gamma);
        }
        if (vb::Contains(line, "GammaRed") || vb::Contains(line, "GammaGreen") ||
            vb::Contains(line, "GammaBlue")) {
            // A gamma of "2.2" gives 2.2 * 10 = 22, written "22".
            return vb::Format(vb::Val(inputs.gamma) * 10, "00");
        }
        if (vb::Contains(line, "Palette")) {
            return PaletteValue(inputs);
        }
        return std::nullopt;
    });
}

std::string RewriteDriverSettings(std::string_view settings, const ProfileInputs& inputs) {
    return Rewrite(settings, [&](std::string_view line) -> std::optional<std::string> {
        if (vb::Contains(line, "FCBrightness")) {
            return LeftTrimmed(inputs.brightness);
        }
        if (vb::Contains(line, "FCContrast")) {
            long contrast = 0;
            try {
                // A brightness whose conversion throws VbError counts as 0 and so gives 10. For
                // example, "95" becomes 105, "120" becomes 110 and "105" stays 105.
                contrast = vb::CInt(vb::Val(inputs.brightness));
            } catch (const vb::VbError&) {
            }
            if (contrast < 100) {
                contrast += 10;
            } else if (contrast > 110) {
                contrast -= 10;
            }
            // Only a contrast that ends at 0, as from a brightness of "-10", writes an empty value
            // rather than "0".
            return contrast == 0 ? std::string() : std::to_string(contrast);
        }
        if (vb::Contains(line, "Palette")) {
            return PaletteValue(inputs);
        }
        return std::nullopt;
    });
}

} // namespace brook
