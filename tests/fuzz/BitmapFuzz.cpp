// The bitmap loader: the module's own decoder into a picture area and whole, the structure
// check, and the image library for what the decoder leaves to it.

#include "FuzzInput.h"
#include "platform/BitmapReader.h"
#include "platform/BmpDecoder.h"
#include "platform/BmpStructure.h"
#include "platform/ByteSource.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = brook::fuzz::Text(data, size);
    brook::MemoryBytes source(bytes);
    brook::BmpDecoder decoder;
    std::string why;
    brook::Bitmap area{220, 324, std::vector<std::int32_t>(220 * 324, 0x00F0F0F0)};
    auto outcome = decoder.Decode(source, area, false, why);
    if (outcome == brook::BmpDecoder::Outcome::Decoded &&
        (decoder.CoveredWidth() > area.width || decoder.CoveredHeight() > area.height)) {
        std::abort();
    }
    brook::Bitmap whole;
    if (decoder.Decode(source, whole, true, why) == brook::BmpDecoder::Outcome::Decoded &&
        whole.pixels.size() != static_cast<std::size_t>(whole.width) * whole.height) {
        std::abort();
    }
    if (outcome == brook::BmpDecoder::Outcome::NotHandled) {
        brook::Bitmap picture;
        brook::DecodeWithImageLibrary(bytes, picture, why);
    }
    return 0;
}
