#pragma once

#include "platform/BitmapFile.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace brook::test {

// Pad colours for a strip, top pad first.
using PadColours = std::vector<std::int32_t>;

// Draws a scanned strip tray: a grey frame across the top, the tray's light background, and
// white strips with square pads at given rows and colours, in the right and left channels
// where the module's default positions look for them.
class TrayBuilder {
public:
    static constexpr int kWidth = 220; // the picture area at 96 dots per inch
    static constexpr int kHeight = 324;
    static constexpr int kRightColumn = 197; // "LR" 77 + 120
    static constexpr int kLeftColumn = 40;   // "LR2"
    static constexpr int kPadHeight = 24;
    static constexpr int kFirstPadTop = 20;
    static const std::int32_t kFrame;
    static const std::int32_t kBackground;
    static const std::int32_t kStripWhite;

    // Pad tops of the strip layouts the module's pad locator knows, first pad at row 20.
    static std::vector<int> AquachSixPads();     // names with "Aquach", sanitizers 1 and 2
    static std::vector<int> ScanStripFourPads(); // names with "Scan", sanitizers 1 and 2
    static std::vector<int> PlainFourPads();     // sanitizer 3 without a special name

    TrayBuilder();
    TrayBuilder& RightStrip(const std::vector<int>& padTops, const PadColours& colours);
    TrayBuilder& LeftStrip(const std::vector<int>& padTops, const PadColours& colours);
    // Any rectangle, for trays the layouts above do not cover.
    TrayBuilder& Fill(int x, int y, int width, int height, std::int32_t colour);

    const Bitmap& Build() const { return bitmap_; }
    void WriteBmp(const std::filesystem::path& file) const;

private:
    TrayBuilder& Strip(int column, const std::vector<int>& padTops, const PadColours& colours);
    Bitmap bitmap_;
};

std::int32_t Colour(int red, int green, int blue);

} // namespace brook::test
