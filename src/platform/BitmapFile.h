#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brook {

// A decoded image: width x height colours laid out 0x00BBGGRR, row by row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::int32_t> pixels;

    std::int32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Decodes a bitmap file (BMP and the other formats the image library reads). A file it cannot
// decode gives false and the reason, never a crash.
bool DecodeBitmapFile(const std::filesystem::path& file, Bitmap& bitmap, std::string& whyNot);

// Writes the bitmap as a PNG file, or as a 24-bit BMP file.
bool SavePngFile(const Bitmap& bitmap, const std::filesystem::path& file);
bool SaveBmpFile(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace brook
