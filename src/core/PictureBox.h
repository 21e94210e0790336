#pragma once

#include "platform/BitmapFile.h"
#include "platform/BitmapReader.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brook {

// The main window's picture area: a bitmap drawn unscaled at its top-left corner, single
// pixels read and painted back, lines drawn. A point outside the area reads as -1; a point
// inside the area but outside the bitmap reads as the area's background.
class PictureBox {
public:
    // The area's size in twips and the border on each side in pixels.
    static constexpr int kWidthTwips = 3372;
    static constexpr int kHeightTwips = 4932;
    static constexpr int kBorderPixels = 2;
    // The classic button-face grey of a picture area without a picture.
    static constexpr std::int32_t kBackground = 0x00F0F0F0;

    // The inner area in pixels at a screen resolution (96 dpi: 220 x 324; 120 dpi: 277 x 407).
    static PictureBox ForScreen(int dotsPerInch);
    PictureBox(int width, int height);

    int Width() const { return area_.width; }
    int Height() const { return area_.height; }

    void LoadBitmap(const Bitmap& bitmap);
    // Clears the area and shows the picture file's top-left corner in it, read straight into
    // the area; false with the reason when the file cannot be read (the area stays clear).
    bool LoadFile(const std::filesystem::path& file, std::string& whyNot);
    // Clears to the background. What was shown before is kept for ContentBeforeLastClear.
    void Clear();
    // Inline: the pad search reads thousands of points a reading.
    std::int32_t Point(int x, int y) const {
        return Inside(x, y) ? area_.pixels[static_cast<std::size_t>(y) *
                                               static_cast<std::size_t>(area_.width) +
                                           static_cast<std::size_t>(x)]
                            : -1;
    }
    void PSet(int x, int y, std::int32_t colour);
    void HorizontalLine(int x1, int x2, int y, std::int32_t colour);

    const Bitmap& Content() const { return area_; }
    const Bitmap& ContentBeforeLastClear() const { return beforeClear_; }

private:
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < area_.width && y < area_.height;
    }

    void FillOutside(int width, int height);

    Bitmap area_;
    Bitmap beforeClear_;
    BitmapReader reader_; // its buffers serve every picture the area shows
};

} // namespace brook
