/*
 * Finds structural problems in BMP headers before decoding: data cut short, offsets past the end,
 * top-down run-length data, and empty or overlapping colour masks. FindBmpShortfall checks only
 * the file header and the declared sizes. FindBmpProblem runs it first and then adds the checks
 * that don't concern truncation. Both read the 40-byte info header through ReadInfoHeader, so a
 * file with a shorter header gets only the file-header checks. Anything without the BM signature
 * passes, unless it is empty.
 */
#include "platform/BmpStructure.h"

#include "platform/LittleEndian.h"

#include <cstdint>
#include <cstdlib>

namespace brook {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// Callers make sure the bytes reach at + 4; FindBmpShortfall has checked for 18 bytes before the
// info size at 14 is read.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return le::U32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return le::U16(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

std::optional<std::string> CheckMasks(std::string_view bytes) {
    // The three masks sit at byte 54.
    std::size_t at = kFileHeaderSize + 40;
    // Masks follow a 40-byte header, or sit inside a longer one.
    if (bytes.size() < at + 12) {
        return "the colour masks are missing";
    }
    std::uint32_t masks[3] = {U32(bytes, at), U32(bytes, at + 4), U32(bytes, at + 8)};
    if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) {
        return "a colour mask is empty, so a colour channel is missing";
    }
    // Masks must not share bits: 0xF800, 0x07E0 and 0x001F pass, while 0xFF00 with 0x0FF0 overlap.
    if ((masks[0] & masks[1]) != 0 || (masks[0] & masks[2]) != 0 || (masks[1] & masks[2]) != 0) {
        return "the colour masks overlap";
    }
    return std::nullopt;
}

struct InfoHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
};

// The 40-byte header's fields, when the file has one.
std::optional<InfoHeader> ReadInfoHeader(std::string_view bytes) {
    std::uint32_t headerSize = U32(bytes, 14);
    // A core header, or one shorter than 40 bytes, has none of these fields, and the bytes must
    // reach byte 54 for them to be read.
    if (headerSize == kCoreHeaderSize || headerSize < 40 || bytes.size() < kFileHeaderSize + 40) {
        return std::nullopt;
    }
    return InfoHeader{static_cast<std::int32_t>(U32(bytes, 18)),
                      static_cast<std::int32_t>(U32(bytes, 22)), U16(bytes, 28), U32(bytes, 30),
                      U32(bytes, 34)};
}

bool HasBitFields(const InfoHeader& info) {
    return (info.compression == kBitFields || info.compression == kAlphaBitFields) &&
           (info.bitCount == 16 || info.bitCount == 32);
}

} // namespace

std::optional<std::string> FindBmpShortfall(std::string_view bytes, std::uint64_t fileSize) {
    // Tested before the signature, so an empty file is reported whatever its type.
    if (fileSize == 0) {
        return "the file is empty";
    }
    if (fileSize < 2) {
        return "the file ends inside its header";
    }
    if (bytes.size() < 2 || bytes.substr(0, 2) != "BM") {
        return std::nullopt;
    }
    // 18 bytes reach the declared size, the data offset and the info size.
    if (bytes.size() < kFileHeaderSize + 4) {
        return "the file ends inside its header";
    }
    std::uint32_t declaredSize = U32(bytes, 2);
    std::uint32_t dataOffset = U32(bytes, 10);
    // A scan still being written declares more bytes than it has so far.
    if (declaredSize > fileSize) {
        return "the file is shorter (" + std::to_string(fileSize) +
               " bytes) than its header says (" + std::to_string(declaredSize) + ")";
    }
    if (dataOffset >= fileSize) {
        return "the pixel data would start past the end of the file";
    }
    auto info = ReadInfoHeader(bytes);
    if (!info) {
        return std::nullopt;
    }
    std::uint64_t available = fileSize - dataOffset;
    if (info->imageSize > available) {
        return "the pixel data is shorter than the header says";
    }
    // Only uncompressed and bit-field data have a size fixed by their geometry. With width 5 at 24
    // bits and height -10, that is 16 * 10 = 160 bytes.
    if ((info->compression == kUncompressed || HasBitFields(*info)) && info->width > 0 &&
        info->bitCount > 0 && info->bitCount <= 32) {
        std::uint64_t stride =
            ((static_cast<std::uint64_t>(info->width) * info->bitCount + 31) / 32) * 4;
        std::uint64_t needed = stride * static_cast<std::uint64_t>(std::llabs(info->height));
        if (needed > available) {
            return "the pixel data ends early (" + std::to_string(available) + " of " +
                   std::to_string(needed) + " bytes)";
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindBmpProblem(std::string_view bytes, std::uint64_t fileSize) {
    if (fileSize == 0) {
        return "the file is empty";
    }
    if (bytes.size() < 2 || bytes.substr(0, 2) != "BM") {
        return std::nullopt;
    }
    if (auto shortfall = FindBmpShortfall(bytes, fileSize)) {
        return shortfall;
    }
    auto info = ReadInfoHeader(bytes);
    if (!info) {
        return std::nullopt; // the old OS/2 header carries nothing more; Qt refuses the rest
    }
    bool runLength = info->compression == kRle8 || info->compression == kRle4;
    // Run-length data is only accepted stored bottom-up.
    if (runLength && info->height < 0) {
        return "run-length data cannot be stored top-down";
    }
    if (HasBitFields(*info)) {
        return CheckMasks(bytes);
    }
    return std::nullopt;
}

} // namespace brook
