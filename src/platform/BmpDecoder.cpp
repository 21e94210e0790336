/*
 * Decodes the BMP forms a scanner writes (uncompressed 24- and 32-bit, and 4- and 8-bit
 * run-length) straight into a caller's Bitmap, clipped to the area's size, and gives other files
 * back as NotHandled. Decode reads at most kBmpHeadBytes of headers, has FindBmpProblem check
 * them, applies its own size limits, then hands a Header to one of the two row decoders. Both
 * decoders reuse buffer_ across pictures and set coveredWidth_ and coveredHeight_ only on success.
 * MemoryBytes serves the reads from memory and can give its bytes in place through View.
 */
#include "platform/BmpDecoder.h"

#include "platform/BmpStructure.h"
#include "platform/ByteSource.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace brook {

bool MemoryBytes::ReadAt(std::uint64_t offset, void* into, std::size_t size) {
    // Compares the offset first and then the size against what remains after it, so offset + size
    // can never overflow. For example, with 100 bytes, offset 90 and size 20, 20 > 10 gives false.
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
        return false;
    }
    std::memcpy(into, bytes_.data() + offset, size);
    return true;
}

const unsigned char* MemoryBytes::View(std::uint64_t offset, std::size_t size) {
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
        return nullptr;
    }
    return reinterpret_cast<const unsigned char*>(bytes_.data()) + offset;
}

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
// What a pixel the run-length data skips shows: nothing was drawn there.
constexpr std::int32_t kSkipped = 0x000000;

using le::U16;
using le::U32;

// Only these info-header sizes are taken; any other size, the 12-byte core header among them, goes
// back as NotHandled.
bool KnownInfoHeader(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

std::int32_t Colour(unsigned char blue, unsigned char green, unsigned char red) {
    // Packs the colour as 0x00BBGGRR with red in the low byte: blue 0x10, green 0x20 and red 0x30
    // give 0x00102030.
    return static_cast<std::int32_t>(red | green << 8 | blue << 16);
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels at a time with one byte shuffle; the caller leaves 16 readable bytes from every
// load. Returns how many pixels it converted.
__attribute__((target("ssse3"))) int ConvertFourAtATime(const unsigned char* row,
                                                        std::uint64_t bytesPerPixel, int columns,
                                                        std::uint64_t rowBytes, std::int32_t* out) {
    // Each 4-byte output lane takes the pixel's input bytes in order 2, 1, 0 (red, green, blue,
    // since the file stores blue first), and -1 zeroes the fourth byte. This gives the same
    // 0x00BBGGRR as Colour. Pixels start every 3 or every 4 bytes, hence the two masks.
    const __m128i order =
        bytesPerPixel == 3 ? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
                           : _mm_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
    int x = 0;
    // Every load takes 16 bytes, even though four 24-bit pixels use only 12, so the loop stops
    // once a load would pass rowBytes. With 24-bit and rowBytes 24, x = 0 loads bytes 0 to 15 and
    // x = 4 would need 28, so it returns 4.
    for (; x + 4 <= columns && static_cast<std::uint64_t>(x) * bytesPerPixel + 16 <= rowBytes;
         x += 4) {
        __m128i bytes = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(row + static_cast<std::uint64_t>(x) * bytesPerPixel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(bytes, order));
    }
    return x;
}

bool HasByteShuffle() {
    // The static local asks the processor once, on first use, and reuses the answer for every row
    // after.
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Blue, green, red (and a fourth byte) per pixel, to 0x00BBGGRR, from a row with `rowBytes`
// readable bytes. Where the processor can, four pixels go at once; the rest one at a time,
// each loaded as a 32-bit word and its colour bytes turned round, the last pixel of a 24-bit
// row bytewise, as its word would reach past the row.
void ConvertRow(const unsigned char* row, std::uint64_t bytesPerPixel, int columns,
                std::uint64_t rowBytes, std::int32_t* out) {
    int done = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (HasByteShuffle()) {
        done = ConvertFourAtATime(row, bytesPerPixel, columns, rowBytes, out);
        row += static_cast<std::uint64_t>(done) * bytesPerPixel;
    }
#endif
    int whole = bytesPerPixel == 4 ? columns : columns - 1;
    for (int x = done; x < whole; ++x, row += bytesPerPixel) {
        std::uint32_t word = 0;
        std::memcpy(&word, row, sizeof word);
        // Bytes B G R X load little-endian as 0xXXRRGGBB; swapping gives 0xBBGGRRXX, and shifting
        // by 8 leaves 0x00BBGGRR. For example, 10 20 30 xx becomes 0x00102030.
        out[x] = static_cast<std::int32_t>(__builtin_bswap32(word) >> 8);
    }
    // Starts past both the word loop and the shuffled pixels; the 0 covers columns = 0, where
    // whole is -1.
    for (int x = std::max({whole, done, 0}); x < columns; ++x, row += bytesPerPixel) {
        out[x] = Colour(row[0], row[1], row[2]);
    }
}

} // namespace

// Header fields as Decode reads them, with height made positive and its sign kept in topDown.
struct BmpDecoder::Header {
    std::uint32_t dataOffset = 0;
    std::uint32_t infoSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // rows, whatever the order
    bool topDown = false;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
};

BmpDecoder::Outcome BmpDecoder::Decode(ByteSource& source, Bitmap& area, bool wholePicture,
                                       std::string& whyNot) {
    // Cleared first, so a refused or unhandled file reports zero coverage.
    coveredWidth_ = coveredHeight_ = 0;
    std::uint64_t size = source.Size();
    std::array<unsigned char, kBmpHeadBytes> head{};
    // A file shorter than the head buffer is read whole; the rest of the buffer stays zero.
    std::size_t headSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, head.size()));
    // A file without the file header plus a 40-byte info header, or without the BM signature, is
    // left to the image library.
    if (headSize < kFileHeaderSize + 40 || !source.ReadAt(0, head.data(), headSize) ||
        head[0] != 'B' || head[1] != 'M') {
        return Outcome::NotHandled;
    }
    Header header;
    // Fields sit at their fixed BMP offsets: data offset 10, info size 14, width 18, height 22,
    // planes 26, bit count 28, compression 30, image size 34, colours used 46.
    header.dataOffset = U32(&head[10]);
    header.infoSize = U32(&head[14]);
    auto width = static_cast<std::int32_t>(U32(&head[18]));
    // Read as signed, so a negative height marks rows stored top-down.
    auto height = static_cast<std::int32_t>(U32(&head[22]));
    std::uint16_t planes = U16(&head[26]);
    header.bitCount = U16(&head[28]);
    header.compression = U32(&head[30]);
    header.imageSize = U32(&head[34]);
    header.coloursUsed = U32(&head[46]);
    bool uncompressed =
        header.compression == kUncompressed && (header.bitCount == 24 || header.bitCount == 32);
    bool runLength = (header.compression == kRle8 && header.bitCount == 8) ||
                     (header.compression == kRle4 && header.bitCount == 4);
    if (!KnownInfoHeader(header.infoSize) || planes != 1 || width <= 0 || height == 0 ||
        (!uncompressed && !runLength)) {
        return Outcome::NotHandled;
    }
    header.width = width;
    header.topDown = height < 0;
    // Negated in 64 bits, so a height of INT32_MIN gives 2147483648 rather than overflowing.
    header.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
    // The checks every BMP gets before any decoding: sizes, offsets, pixel data that ends
    // early, run-length data stored top-down.
    if (auto problem = FindBmpProblem(
            std::string_view(reinterpret_cast<const char*>(head.data()), headSize), size)) {
        whyNot = *problem;
        return Outcome::Refused;
    }
    // With a 40-byte info header, the pixel data must start at byte 54 or later.
    if (header.dataOffset < kFileHeaderSize + header.infoSize) {
        whyNot = "the pixel data would start inside the headers";
        return Outcome::Refused;
    }
    // The side checks run first, so the product is only formed for sides of at most 20000 and fits
    // easily. For example, 8000 x 8000 is 64 million pixels and is refused.
    if (header.width > kLargestSide || header.height > kLargestSide ||
        header.width * header.height > kLargestPixels) {
        whyNot = "the image is " + std::to_string(header.width) + " x " +
                 std::to_string(header.height) +
                 " pixels, too large for a strip tray (at most 20000 on a side and 50 million "
                 "pixels in all)";
        return Outcome::Refused;
    }
    // Without wholePicture the area keeps its size, and both decoders clip to it.
    if (wholePicture) {
        area.width = static_cast<int>(header.width);
        area.height = static_cast<int>(header.height);
        area.pixels.resize(static_cast<std::size_t>(area.width) *
                           static_cast<std::size_t>(area.height));
    }
    return uncompressed ? DecodeUncompressed(source, header, area, whyNot)
                        : DecodeRunLength(source, header, area, whyNot);
}

BmpDecoder::Outcome BmpDecoder::DecodeUncompressed(ByteSource& source, const Header& header,
                                                   Bitmap& area, std::string& whyNot) {
    std::uint64_t bytesPerPixel = header.bitCount / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, stored in a
    // stride of 16.
    std::uint64_t stride =
        ((static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32) * 4;
    // An area with no rows or columns decodes nothing but still counts as Decoded, with coverage
    // 0.
    int columns = static_cast<int>(std::min<std::int64_t>(header.width, area.width));
    int rows = static_cast<int>(std::min<std::int64_t>(header.height, area.height));
    if (columns <= 0 || rows <= 0) {
        return Outcome::Decoded;
    }
    // The rows the area shows are next to each other in the file (at its end, for a picture
    // stored bottom-up). When they are mostly wanted, one read takes them all; a wide scan is
    // read row by row, only the columns the area shows.
    std::uint64_t wanted = static_cast<std::uint64_t>(columns) * bytesPerPixel;
    // A bottom-up picture of 100 rows whose area shows 30 needs file rows 70 to 99.
    std::uint64_t firstFileRow =
        header.topDown ? 0 : static_cast<std::uint64_t>(header.height - rows);
    // Rows mostly wanted come in one read; of a wide scan's rows, where the source can show
    // them in place, only the pixels wanted are touched, else each is read on its own.
    std::uint64_t blockSize = stride * static_cast<std::uint64_t>(rows);
    // One read is used when at least half of each row is wanted. At 24 bits with a width of 1000,
    // the stride is 3000: 600 wanted columns (1800 bytes) gives one read, while 400 columns (1200
    // bytes) does not.
    bool oneRead = stride <= 2 * wanted;
    const unsigned char* block =
        oneRead ? nullptr : source.View(header.dataOffset + firstFileRow * stride, blockSize);
    if (oneRead) {
        buffer_.resize(stride * static_cast<std::uint64_t>(rows));
        if (!source.ReadAt(header.dataOffset + firstFileRow * stride, buffer_.data(),
                           buffer_.size())) {
            whyNot = "the file could not be read";
            return Outcome::Refused;
        }
    } else {
        buffer_.resize(wanted);
    }
    for (int y = 0; y < rows; ++y) {
        // Picture row y, counted from the top.
        std::uint64_t fileRow = header.topDown ? static_cast<std::uint64_t>(y)
                                               : static_cast<std::uint64_t>(header.height - 1 - y);
        const unsigned char* row = nullptr;
        std::uint64_t rowBytes = wanted;
        if (block != nullptr || oneRead) {
            const unsigned char* start = block != nullptr ? block : buffer_.data();
            // Every row visited lies at or after firstFileRow, so this offset never wraps.
            row = start + (fileRow - firstFileRow) * stride;
            // Counting all bytes to the end of the block lets the four-pixel loads run into the
            // padding and later rows, so only the block's last row stops short.
            rowBytes = blockSize - (fileRow - firstFileRow) * stride; // readable from the row on
        } else {
            // Only the wanted bytes are read here, so rowBytes = wanted keeps the 16-byte loads
            // inside buffer_.
            if (!source.ReadAt(header.dataOffset + fileRow * stride, buffer_.data(), wanted)) {
                whyNot = "the file could not be read";
                return Outcome::Refused;
            }
            row = buffer_.data();
        }
        // Each area row starts at y * area.width, so area columns past the picture stay untouched.
        ConvertRow(row, bytesPerPixel, columns, rowBytes,
                   area.pixels.data() + static_cast<std::size_t>(y) * area.width);
    }
    coveredWidth_ = columns;
    coveredHeight_ = rows;
    return Outcome::Decoded;
}

BmpDecoder::Outcome BmpDecoder::DecodeRunLength(ByteSource& source, const Header& header,
                                                Bitmap& area, std::string& whyNot) {
    // 256 entries for 8-bit data, 16 for 4-bit.
    std::uint32_t largest = 1U << header.bitCount;
    // A colours-used value of 0 means a full palette.
    std::uint32_t paletteSize = header.coloursUsed == 0 ? largest : header.coloursUsed;
    if (paletteSize > largest) {
        whyNot = "the palette is larger than " + std::to_string(largest) + " colours";
        return Outcome::Refused;
    }
    std::uint64_t paletteAt = kFileHeaderSize + header.infoSize;
    // Entries are 4 bytes each, between the headers and the data. With a 40-byte header and 256
    // colours, the data must start at 1078 or later. The sum is 64-bit, so it cannot wrap.
    if (paletteAt + 4ULL * paletteSize > header.dataOffset) {
        whyNot = "the palette runs into the pixel data";
        return Outcome::Refused;
    }
    std::array<std::int32_t, 256> palette{};
    std::array<unsigned char, 4 * 256> entries{};
    if (!source.ReadAt(paletteAt, entries.data(), 4 * paletteSize)) {
        whyNot = "the file could not be read";
        return Outcome::Refused;
    }
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
        palette[i] = Colour(entries[4 * i], entries[4 * i + 1], entries[4 * i + 2]);
    }
    // FindBmpProblem has already refused a data offset at or past the end of the file, so this
    // subtraction does not wrap.
    std::uint64_t length = source.Size() - header.dataOffset;
    if (header.imageSize != 0) {
        length = std::min<std::uint64_t>(length, header.imageSize);
    }
    buffer_.resize(length);
    if (!source.ReadAt(header.dataOffset, buffer_.data(), length)) {
        whyNot = "the file could not be read";
        return Outcome::Refused;
    }

    int columns = static_cast<int>(std::min<std::int64_t>(header.width, area.width));
    int rows = static_cast<int>(std::min<std::int64_t>(header.height, area.height));
    // Pixels the data skips must come out black, so the covered part is cleared before any run is
    // drawn.
    for (int y = 0; y < rows; ++y) {
        std::fill_n(area.pixels.data() + static_cast<std::size_t>(y) * area.width, columns,
                    kSkipped);
    }
    // x and y count from the bottom-left, the order the data is stored in; top-down run-length
    // data was already refused.
    std::int64_t x = 0;
    std::int64_t y = 0; // from the bottom row up
    auto put = [&](std::uint32_t index) {
        // A pixel beyond the picture makes the whole file refused, not clipped.
        if (x >= header.width || y >= header.height) {
            return false;
        }
        // Converts to a row counted from the top: with height 100, y = 0 is row 99, which an area
        // of 30 rows does not store.
        std::int64_t top = header.height - 1 - y;
        if (x < columns && top < rows) {
            area.pixels[static_cast<std::size_t>(top) * area.width + static_cast<std::size_t>(x)] =
                index < paletteSize ? palette[index] : kSkipped;
        }
        ++x;
        return true;
    };
    const std::string pastThePicture = "the run-length data runs past the picture";
    bool fourBit = header.bitCount == 4;
    std::size_t at = 0;
    for (;;) {
        if (at + 2 > length) {
            whyNot = "the run-length data ends before its end-of-bitmap code";
            return Outcome::Refused;
        }
        // Every code is a pair of bytes: a count and a value.
        unsigned count = buffer_[at];
        unsigned value = buffer_[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                // An encoded run alternates the high and low nibble in 4-bit data: count 5 with
                // value 0x12 draws 1, 2, 1, 2, 1.
                unsigned index = fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
                if (!put(index)) {
                    whyNot = pastThePicture;
                    return Outcome::Refused;
                }
            }
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            // The last row must have been reached: data that ends higher up is cut short.
            if (y < header.height - 1) {
                whyNot = "the run-length data ends " + std::to_string(header.height - 1 - y) +
                         " rows before the top of the picture";
                return Outcome::Refused;
            }
            break;
        } else if (value == 2) {
            if (at + 2 > length) {
                whyNot = "the run-length data ends before its end-of-bitmap code";
                return Outcome::Refused;
            }
            x += buffer_[at];
            y += buffer_[at + 1];
            at += 2;
        } else {
            // Absolute mode holds `value` indices, packed two to a byte in 4-bit data, and padded
            // to an even byte count. For example, 5 nibbles take 3 bytes, padded to 4.
            std::size_t bytes = fourBit ? (value + 1) / 2 : value;
            std::size_t padded = bytes + (bytes % 2);
            if (at + padded > length) {
                whyNot = "the run-length data ends before its end-of-bitmap code";
                return Outcome::Refused;
            }
            for (unsigned i = 0; i < value; ++i) {
                unsigned byte = buffer_[at + (fourBit ? i / 2 : i)];
                unsigned index = fourBit ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
                if (!put(index)) {
                    whyNot = pastThePicture;
                    return Outcome::Refused;
                }
            }
            at += padded;
        }
    }
    // Reports the clipped size, although pixels the data skipped stay black.
    coveredWidth_ = columns;
    coveredHeight_ = rows;
    return Outcome::Decoded;
}

} // namespace brook
