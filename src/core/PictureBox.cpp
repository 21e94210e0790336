/*
 * Keeps the picture area as two buffers of the same size: the one shown and the one set aside by
 * the last clear or load. LoadFile and Clear swap the two instead of copying, then repaint the
 * shown one. LoadFile has the reader write the file straight into it and paints only what the
 * picture leaves uncovered.
 */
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
    // Starts as all background, and the second buffer is a copy of the same size, so the first
    // swap finds the sizes matching.
    area_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                        kBackground);
    beforeClear_ = area_;
}

// Only the overlap of bitmap and area is copied; the rest of the area keeps what it showed before.
void PictureBox::LoadBitmap(const Bitmap& bitmap) {
    int rows = std::min(bitmap.height, area_.height);
    int columns = std::max(0, std::min(bitmap.width, area_.width));
    for (int y = 0; y < rows; ++y) {
        std::copy_n(bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width, columns,
                    area_.pixels.data() + static_cast<std::size_t>(y) * area_.width);
    }
}

bool PictureBox::LoadFile(const std::filesystem::path& file, std::string& whyNot) {
    // What was shown goes aside as a clear keeps it; the picture is read straight into the
    // area, and only what it leaves uncovered is painted with the background.
    std::swap(beforeClear_, area_);
    if (area_.width != beforeClear_.width || area_.height != beforeClear_.height) {
        area_ = beforeClear_;
    }
    int width = 0;
    int height = 0;
    bool read = reader_.ReadInto(file, area_, whyNot, width, height);
    FillOutside(read ? width : 0, read ? height : 0);
    return read;
}

void PictureBox::FillOutside(int width, int height) {
    for (int y = 0; y < area_.height; ++y) {
        std::int32_t* row = area_.pixels.data() + static_cast<std::size_t>(y) * area_.width;
        // In a 220 x 324 area, a 200 x 300 picture leaves columns 200 to 219 of rows 0 to 299 to
        // paint, plus all of rows 300 to 323; 0, 0 paints the whole area.
        int from = y < height ? width : 0;
        std::fill(row + from, row + area_.width, kBackground);
    }
}

void PictureBox::Clear() {
    // The two buffers trade places: nothing is copied, and what was shown stays there.
    std::swap(beforeClear_, area_);
    if (area_.width != beforeClear_.width || area_.height != beforeClear_.height) {
        area_ = beforeClear_;
    }
    FillOutside(0, 0);
}

void PictureBox::PSet(int x, int y, std::int32_t colour) {
    if (Inside(x, y)) {
        area_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(area_.width) +
                     static_cast<std::size_t>(x)] = colour;
    }
}

void PictureBox::HorizontalLine(int x1, int x2, int y, std::int32_t colour) {
    // Both ends are drawn, whichever comes first; PSet skips points off the area.
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
        PSet(x, y, colour);
    }
}

} // namespace brook
