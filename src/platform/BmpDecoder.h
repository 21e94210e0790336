#pragma once

#include "platform/BitmapFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brook {

class ByteSource;

// The module's own decoder for the BMP files a scanner writes: uncompressed 24- and 32-bit
// pictures, read straight into a picture area, only the rows and columns the area shows, and
// the 4- and 8-bit run-length forms, decoded whole and strictly (pixels the data skips are
// black; data that stops before its end-of-bitmap code or runs past the picture is refused).
// Every other file is left to the image library.
class BmpDecoder {
public:
    enum class Outcome { Decoded, Refused, NotHandled };

    // Scanned trays are a few hundred pixels on a side; anything far beyond is not a tray.
    static constexpr int kLargestSide = 20000;
    // A letter-size page scanned at 600 dpi has 34 million pixels; a picture of more is no
    // scan of a strip tray, and decoding it whole would take hundreds of megabytes.
    static constexpr std::int64_t kLargestPixels = 50'000'000;

    // Decodes the picture's top-left corner into `area`, whose size stays as it is; pixels of
    // the area beyond the picture are left untouched. With `wholePicture` the area is first
    // sized to the picture. `coveredWidth` and `coveredHeight` say what was written.
    Outcome Decode(ByteSource& source, Bitmap& area, bool wholePicture, std::string& whyNot);
    int CoveredWidth() const { return coveredWidth_; }
    int CoveredHeight() const { return coveredHeight_; }

private:
    struct Header;
    Outcome DecodeUncompressed(ByteSource& source, const Header& header, Bitmap& area,
                               std::string& whyNot);
    Outcome DecodeRunLength(ByteSource& source, const Header& header, Bitmap& area,
                            std::string& whyNot);

    std::vector<unsigned char> buffer_; // kept between pictures, so a reading allocates nothing
    int coveredWidth_ = 0;
    int coveredHeight_ = 0;
};

} // namespace brook
