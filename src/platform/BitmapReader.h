#pragma once

#include "platform/BitmapFile.h"
#include "platform/BmpDecoder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brook {

// Reads picture files for the module, keeping its buffers from one picture to the next. A
// scanner's BMP goes through the module's own decoder, which reads only what is needed; any
// other picture through the image library, the file read whole (up to a bound).
class BitmapReader {
public:
    // A file larger than any scan of a strip tray could be is not read.
    static constexpr std::uint64_t kLargestFileBytes = 256ULL << 20;

    // The whole picture.
    bool Read(const std::filesystem::path& file, Bitmap& picture, std::string& whyNot);
    // The picture's top-left corner into an area of fixed size; what the picture does not
    // cover keeps its pixels. Says how much it covered.
    bool ReadInto(const std::filesystem::path& file, Bitmap& area, std::string& whyNot,
                  int& coveredWidth, int& coveredHeight);

private:
    bool Decode(const std::filesystem::path& file, Bitmap& area, bool wholePicture,
                std::string& whyNot, int& coveredWidth, int& coveredHeight);

    BmpDecoder decoder_;
    std::vector<char> bytes_;
    Bitmap decoded_;
};

// The image library's decoding of a whole file's bytes (BMP checked for damage first).
bool DecodeWithImageLibrary(std::string_view bytes, Bitmap& picture, std::string& whyNot);

} // namespace brook
