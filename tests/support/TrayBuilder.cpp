/*
 * Draws a scanned tray as an in-memory bitmap for tests and can save it as a BMP file. The
 * constructor paints the background and the frame band, and Fill paints any rectangle clipped to
 * the picture. Strip lays a white body in one channel and then paints each pad over it. Each
 * drawing call returns the builder, so calls chain, and Build or WriteBmp takes the result.
 */
#include "support/TrayBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace brook::test {
namespace {

constexpr int kStripMargin = 5; // strip body beyond the 13-pixel scan column on each side

} // namespace

std::int32_t Colour(int red, int green, int blue) {
    // Red goes in the low byte, green in the next and blue above them. For example, Colour(190,
    // 190, 190) is 190 + 190·256 + 190·65536.
    return red | (green << 8) | (blue << 16);
}

// The frame is light enough for the dark-pad counter (lightness 0.75) but not bright enough to
// be taken for the white reference (sum 570); the background and strips are both.
const std::int32_t TrayBuilder::kFrame = Colour(190, 190, 190);
const std::int32_t TrayBuilder::kBackground = Colour(240, 240, 240);
const std::int32_t TrayBuilder::kStripWhite = Colour(250, 250, 250);

std::vector<int> TrayBuilder::AquachSixPads() {
    return {20, 65, 110, 155, 200, 247};
}

std::vector<int> TrayBuilder::ScanStripFourPads() {
    return {20, 70, 115, 162};
}

std::vector<int> TrayBuilder::PlainFourPads() {
    return {20, 68, 113, 158};
}

TrayBuilder::TrayBuilder() {
    bitmap_.width = kWidth;
    bitmap_.height = kHeight;
    // Every pixel starts as background before any other drawing.
    bitmap_.pixels.assign(static_cast<std::size_t>(kWidth * kHeight), kBackground);
    // The frame covers rows 0 to 19, so a first pad at row 20 starts just below it.
    Fill(0, 0, kWidth, kFirstPadTop, kFrame);
}

TrayBuilder& TrayBuilder::Fill(int x, int y, int width, int height, std::int32_t colour) {
    // The row and column bounds clip the rectangle to the bitmap, so a rectangle partly outside is
    // cut. A zero or negative width or height paints nothing.
    for (int row = std::max(0, y); row < std::min(kHeight, y + height); ++row) {
        for (int column = std::max(0, x); column < std::min(kWidth, x + width); ++column) {
            bitmap_.pixels[static_cast<std::size_t>(row * kWidth + column)] = colour;
        }
    }
    return *this;
}

TrayBuilder& TrayBuilder::Strip(int column, const std::vector<int>& padTops,
                                const PadColours& colours) {
    if (padTops.size() != colours.size()) {
        throw std::invalid_argument("one colour per pad");
    }
    int left = column - kStripMargin;
    // The body is 23 pixels wide, from column minus 5. In the right channel at 197 it covers
    // columns 192 to 214, inside the 220-pixel width.
    int width = 13 + 2 * kStripMargin;
    int top = padTops.empty() ? kFirstPadTop : padTops.front();
    // The white body runs 20 rows past the last pad. For the six-pad layout that is 247 + 24 + 20
    // = row 291. With no pads the height is zero and nothing is drawn.
    int bottom = padTops.empty() ? top : padTops.back() + kPadHeight + 20;
    Fill(left, top, width, bottom - top, kStripWhite);
    for (std::size_t pad = 0; pad < padTops.size(); ++pad) {
        // Pads are painted after the body so their colours replace its white.
        Fill(left, padTops[pad], width, kPadHeight, colours[pad]);
    }
    return *this;
}

TrayBuilder& TrayBuilder::RightStrip(const std::vector<int>& padTops, const PadColours& colours) {
    return Strip(kRightColumn, padTops, colours);
}

TrayBuilder& TrayBuilder::LeftStrip(const std::vector<int>& padTops, const PadColours& colours) {
    return Strip(kLeftColumn, padTops, colours);
}

void TrayBuilder::WriteBmp(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    if (!SaveBmpFile(bitmap_, file)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace brook::test
