#pragma once

namespace brook::twips {

// Window layouts are given in twips, 1/1440 of an inch.
inline constexpr double kPerInch = 1440.0;
// The resolution the layouts were designed at: 15 twips to a pixel.
inline constexpr double kStandardDotsPerInch = 96.0;

// A length in twips as whole pixels at a screen resolution, rounded down; a resolution that
// is not positive counts as the standard one.
constexpr int ToPixels(double twips, double dotsPerInch = kStandardDotsPerInch) {
    double dpi = dotsPerInch > 0 ? dotsPerInch : kStandardDotsPerInch;
    return static_cast<int>(twips * dpi / kPerInch);
}

// A length in pixels as whole twips at a screen resolution, rounded down.
constexpr int FromPixels(double pixels, double dotsPerInch = kStandardDotsPerInch) {
    double dpi = dotsPerInch > 0 ? dotsPerInch : kStandardDotsPerInch;
    return static_cast<int>(pixels * kPerInch / dpi);
}

} // namespace brook::twips
