/*
 * Checks the BMP decoder against a reference suite and an image library, and checks how
 * BitmapReader handles files. Whole decodes go through DecodeWhole with a MemoryBytes source. Area
 * decodes hand Decode a Bitmap already sized to the area, pass false, and read the covered size
 * back from the decoder. Those bitmaps are prefilled with a marker colour, so a pixel the decoder
 * wrote can be told from one it left alone. The last tests build or load oversized pictures and
 * check two things: only the shown rows are read, and pictures past the size bound are refused
 * with a stated reason.
 */
#include "platform/BmpDecoder.h"

#include "platform/BitmapReader.h"
#include "platform/ByteSource.h"
#include "support/BmpSuite.h"
#include "support/TempPrefix.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace brook {
namespace {

using test::kBmpSuite;

// Reads a suite file into a string, since the decoders below take bytes, not paths.
std::string Bytes(const std::filesystem::path& file) {
    return test::FileBytes(file);
}

// The suite files of the folders named here; the run-length test filters these by name.
std::vector<std::filesystem::path> SuiteFiles() {
    return test::BmpSuiteFiles({"g", "q", "b", "x"});
}

// Decodes from memory and passes true, which asks for the whole picture. The area tests below pass
// false and size the Bitmap themselves. The covered size stays in the decoder, which this helper
// discards; on failure the reason is left in why.
BmpDecoder::Outcome DecodeWhole(const std::string& bytes, Bitmap& picture, std::string& why) {
    MemoryBytes source(bytes);
    BmpDecoder decoder;
    return decoder.Decode(source, picture, true, why);
}

// The run-length files whose data skips pixels: what the image library leaves there is
// whatever its memory held, so only the pixels the data sets can be compared.
const std::set<std::string> kSkipsPixels = {"pal4rletrns.bmp", "pal8rletrns.bmp"};

TEST(BmpDecoder, GivesTheImageLibrarysPixelsOnEverySuiteFileBothRead) {
    REQUIRE_BMP_SUITE();
    // Counts the files both decoders read, so the closing check fails if fewer files get compared.
    int compared = 0;
    for (const auto& file : SuiteFiles()) {
        std::string bytes = Bytes(file);
        Bitmap ours;
        Bitmap library;
        std::string why;
        // A file either decoder refuses is skipped, not failed; only files both read are compared.
        if (DecodeWhole(bytes, ours, why) != BmpDecoder::Outcome::Decoded ||
            !DecodeWithImageLibrary(bytes, library, why)) {
            continue;
        }
        ++compared;
        ASSERT_EQ(ours.width, library.width) << file.filename();
        ASSERT_EQ(ours.height, library.height) << file.filename();
        bool skips = kSkipsPixels.count(file.filename().string()) != 0;
        for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
            // For the two files in kSkipsPixels, a zero pixel is taken as one the data skipped and
            // is not compared. A pixel the data itself sets to zero is skipped too.
            if (skips && ours.pixels[i] == 0) {
                continue;
            }
            // Pixels are stored row by row, so index i is column i % width and row i / width. In a
            // 127-pixel-wide picture, pixel 300 is at 46,2.
            ASSERT_EQ(ours.pixels[i], library.pixels[i])
                << file.filename() << " pixel " << i % ours.width << "," << i / ours.width;
        }
    }
    EXPECT_GE(compared, 8) << "24- and 32-bit, top-down and run-length files of the suite";
}

TEST(BmpDecoder, ReadsOnlyTheCornerTheAreaShows) {
    REQUIRE_BMP_SUITE();
    // Two uncompressed and two run-length files, so both the row reader and the run decoder must
    // stop at the area's edge.
    for (const char* name : {"g/rgb24.bmp", "g/rgb32.bmp", "g/pal8rle.bmp", "g/pal4rle.bmp"}) {
        std::string bytes = Bytes(kBmpSuite / name);
        Bitmap whole;
        std::string why;
        ASSERT_EQ(DecodeWhole(bytes, whole, why), BmpDecoder::Outcome::Decoded) << name << why;
        // A 50 x 40 area holds 2000 pixels prefilled with a marker, and it is smaller than each
        // picture, so every area pixel must come from the file.
        Bitmap area{50, 40, std::vector<std::int32_t>(2000, 0x123456)};
        MemoryBytes source(bytes);
        BmpDecoder decoder;
        ASSERT_EQ(decoder.Decode(source, area, false, why), BmpDecoder::Outcome::Decoded);
        // The covered size is the overlap of area and picture, here the whole area.
        EXPECT_EQ(decoder.CoveredWidth(), 50);
        EXPECT_EQ(decoder.CoveredHeight(), 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 50; ++x) {
                // Area pixel x,y must equal the same pixel of the whole decode: the area is the
                // picture's top-left corner, not a scaled copy.
                ASSERT_EQ(area.At(x, y), whole.At(x, y)) << name << " at " << x << "," << y;
            }
        }
    }
}

TEST(BmpDecoder, AnAreaLargerThanThePictureKeepsItsOtherPixels) {
    REQUIRE_BMP_SUITE();
    std::string bytes = Bytes(kBmpSuite / "g/rgb24.bmp");
    // 400 x 100 = 40000 pixels, wider and taller than the 127 x 64 picture.
    Bitmap area{400, 100, std::vector<std::int32_t>(40000, 0x123456)};
    MemoryBytes source(bytes);
    BmpDecoder decoder;
    std::string why;
    ASSERT_EQ(decoder.Decode(source, area, false, why), BmpDecoder::Outcome::Decoded);
    // Each covered side is the smaller of area and picture: min(400, 127) and min(100, 64).
    EXPECT_EQ(decoder.CoveredWidth(), 127);
    EXPECT_EQ(decoder.CoveredHeight(), 64);
    // Column 127 and row 64 are the first outside the picture. They keep the marker, so the
    // decoder writes only covered pixels.
    EXPECT_EQ(area.At(127, 0), 0x123456);
    EXPECT_EQ(area.At(0, 64), 0x123456);
}

// Damaged run-length files either are refused or always give the same pixels.
TEST(BmpDecoder, BadRunLengthFilesGiveTheSameAnswerEveryTime) {
    REQUIRE_BMP_SUITE();
    const std::set<std::string> cut = {"pal4rlecut.bmp", "pal8rlecut.bmp"};
    for (const auto& file : SuiteFiles()) {
        std::string name = file.filename().string();
        // Only run-length files are checked, told apart by "rle" in the name.
        if (name.find("rle") == std::string::npos) {
            continue;
        }
        Bitmap first;
        // The second run starts from a 7 x 7 bitmap full of another colour. Equal results then
        // show that nothing of the bitmap's earlier size or pixels leaks into the answer.
        Bitmap second{7, 7, std::vector<std::int32_t>(49, 0x5A5A5A)};
        std::string whyFirst;
        std::string whySecond;
        bool read = DecodeBitmapFile(file, first, whyFirst);
        EXPECT_EQ(DecodeBitmapFile(file, second, whySecond), read) << name;
        // The reason must match too, so a refusal is as repeatable as a decode.
        EXPECT_EQ(whyFirst, whySecond) << name;
        if (read) {
            EXPECT_EQ(first.pixels, second.pixels) << name;
        }
        // The two cut files end their data early and must be refused with a reason naming that
        // early end.
        if (cut.count(name) != 0) {
            EXPECT_FALSE(read) << name << " stops before its last rows";
            EXPECT_NE(whyFirst.find("run-length data ends"), std::string::npos)
                << name << ": " << whyFirst;
        }
    }
}

TEST(BitmapReader, ReadsOnlyRegularFiles) {
    test::TempPrefix prefix;
    // A folder given a .bmp name: the extension alone must not make it readable.
    std::filesystem::create_directories(prefix.Root() / "folder.bmp");
    BitmapReader reader;
    Bitmap picture;
    std::string why;
    EXPECT_FALSE(reader.Read(prefix.Root() / "folder.bmp", picture, why));
    EXPECT_EQ(why, "it is not a regular file");
    // /dev/zero is a device whose reads never end; it gets the same refusal as the folder.
    EXPECT_FALSE(reader.Read("/dev/zero", picture, why));
    EXPECT_EQ(why, "it is not a regular file");
}

} // namespace
} // namespace brook

namespace brook {
namespace {

// Found by fuzzing: a run-length file of 4838 x 17409 pixels took seconds and hundreds of
// megabytes to decode whole. No scan of a tray has that many pixels.
// A scan of a gigabyte is read only where the picture area shows it: its headers and the 324
// rows of 220 pixels at the top (a file read whole took 1.4 GB and 7 s).
TEST(BitmapReader, ReadsOnlyWhatTheAreaShowsOfAHugeScan) {
    test::TempPrefix prefix;
    // 7000 x 7000 = 49 million pixels, under the 50 million bound quoted below, so the picture is
    // accepted and only the area limits the work.
    const std::int32_t width = 7000;
    const std::int32_t height = 7000;
    // A 54-byte header: the 14-byte BMP file header and the 40-byte info header, little-endian,
    // filled in by put32.
    std::string header(54, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            header[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
        }
    };
    // The header fields sit at the offsets the BMP format gives them: signature, pixel data at
    // offset 54, info header size 40, width, height, one plane and 24 bits a pixel.
    header[0] = 'B';
    header[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    header[26] = 1;
    header[28] = 24;
    prefix.WriteHostFile("huge.bmp", header);
    // Extending the file leaves its pixel bytes zero without writing them. 7000 rows of 21000
    // bytes need 147,000,054 bytes in all, far less than the file holds.
    std::filesystem::resize_file(prefix.Root() / "huge.bmp", 1'100'000'000); // sparse
    // The area is 220 x 324, the corner that must be read, and its marker fill shows which pixels
    // were written.
    Bitmap area{220, 324, std::vector<std::int32_t>(220 * 324, 0x123456)};
    BitmapReader reader;
    std::string why;
    // Covered width and height come back through these two out-arguments.
    int covered[2] = {0, 0};
    ASSERT_TRUE(reader.ReadInto(prefix.Root() / "huge.bmp", area, why, covered[0], covered[1]))
        << why;
    EXPECT_EQ(covered[0], 220);
    EXPECT_EQ(covered[1], 324);
    // The area's last pixel, 219,323, turns from the marker to black because the file's bytes
    // there are zero.
    EXPECT_EQ(area.At(219, 323), 0) << "the scan's black, read where the area shows it";
    // Held open for writing elsewhere, the file is not mapped but read row by row: the same.
    std::ofstream writer(prefix.Root() / "huge.bmp", std::ios::binary | std::ios::in);
    ASSERT_TRUE(writer.is_open());
    // The area is refilled so the second read must write its pixels again.
    std::fill(area.pixels.begin(), area.pixels.end(), 0x123456);
    ASSERT_TRUE(reader.ReadInto(prefix.Root() / "huge.bmp", area, why, covered[0], covered[1]))
        << why;
    EXPECT_EQ(area.At(219, 323), 0);
    EXPECT_EQ(covered[1], 324);
}

TEST(BmpDecoder, APictureOfMorePixelsThanAnyScanIsRefused) {
    std::string bytes =
        Bytes(std::filesystem::path(BROOK_FUZZ_CORPUS) / "bitmap/rle4-84-megapixels.bmp");
    Bitmap picture;
    std::string why;
    // 4838 x 17409 = 84,224,742 pixels. Both sides are under 20000, so the 50 million total is
    // what refuses it.
    EXPECT_EQ(DecodeWhole(bytes, picture, why), BmpDecoder::Outcome::Refused);
    EXPECT_EQ(why, "the image is 4838 x 17409 pixels, too large for a strip tray (at most 20000 "
                   "on a side and 50 million pixels in all)");
    // A refusal leaves the bitmap empty, not partly decoded.
    EXPECT_TRUE(picture.pixels.empty());
}

} // namespace
} // namespace brook
