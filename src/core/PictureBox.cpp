#include "core/PictureBox.h"

#include "platform/Twips.h"

#include <algorithm>

namespace brook {

PictureBox PictureBox::ForScreen(int dotsPerInch) {
    int width = twips::ToPixels(kWidthTwips, dotsPerInch) - 2 * kBorderPixels;
    int height = twips::ToPixels(kHeightTwips, dotsPerInch) - 2 * kBorderPixels;
    return PictureBox(width, height);
}

PictureBox::PictureBox(int width, int height) {
    area_.width = width;
    area_.height = height;
    area_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                        kBackground);
    beforeClear_ = area_;
}

void PictureBox::LoadBitmap(const Bitmap& bitmap) {
    int rows = std::min(bitmap.height, area_.height);
    int columns = std::min(bitmap.width, area_.width);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            PSet(x, y, bitmap.At(x, y));
        }
    }
}

void PictureBox::Clear() {
    beforeClear_ = area_;
    std::fill(area_.pixels.begin(), area_.pixels.end(), kBackground);
}

std::int32_t PictureBox::Point(int x, int y) const {
    return Inside(x, y) ? area_.At(x, y) : -1;
}

void PictureBox::PSet(int x, int y, std::int32_t colour) {
    if (Inside(x, y)) {
        area_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(area_.width) +
                     static_cast<std::size_t>(x)] = colour;
    }
}

void PictureBox::HorizontalLine(int x1, int x2, int y, std::int32_t colour) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
        PSet(x, y, colour);
    }
}

} // namespace brook
