/*
 * Checks DecodeBitmapFile against the bitmap test suite's folders "g", "b" and "q", against
 * truncated and non-bitmap files made under a temporary prefix, and against what SaveBmpFile
 * writes. Whether a decode succeeds or fails, the bitmap left behind must hold exactly width times
 * height pixels. FindBmpShortfall decides from a file's first bytes and its full length whether
 * the file is still short.
 */
#include "platform/BitmapFile.h"

#include "platform/BmpStructure.h"
#include "support/BmpSuite.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>
#include <set>

namespace brook {
namespace {

using test::kBmpSuite;

// Lists the suite's files in the one named folder.
std::vector<std::filesystem::path> FilesIn(const std::string& folder) {
    return test::BmpSuiteFiles({folder});
}

TEST(DecodeBitmapFile, ReadsEveryGoodBitmap) {
    REQUIRE_BMP_SUITE();
    auto files = FilesIn("g");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        Bitmap bitmap;
        std::string why;
        ASSERT_TRUE(DecodeBitmapFile(file, bitmap, why)) << file.filename() << ": " << why;
        EXPECT_GT(bitmap.width, 100) << file.filename();
        EXPECT_GT(bitmap.height, 30) << file.filename();
        // Pixel storage must match the stated size, with one value for each pixel.
        EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    }
}

TEST(DecodeBitmapFile, GivesTheColoursAsRedInTheLowByte) {
    REQUIRE_BMP_SUITE();
    Bitmap bitmap;
    std::string why;
    ASSERT_TRUE(DecodeBitmapFile(kBmpSuite / "g" / "rgb24.bmp", bitmap, why)) << why;
    // The suite's images have a red area at the top left.
    std::int32_t corner = bitmap.At(0, 0);
    // Red sits in the low byte and blue in the third, so a red corner reads above 200 in the low
    // byte and below 60 in the third.
    EXPECT_GT(corner & 0xFF, 200) << std::hex << corner;
    EXPECT_LT((corner >> 16) & 0xFF, 60) << std::hex << corner;
}

TEST(DecodeBitmapFile, RefusesBadFilesWithAReason) {
    REQUIRE_BMP_SUITE();
    // Files whose headers make no sense are refused; the image library decodes what it can of
    // the others (bad run-length data, sizes, densities), always into a well-formed bitmap.
    const std::set<std::string> mustRefuse = {"badbitcount.bmp",    "badheadersize.bmp",
                                              "badpalettesize.bmp", "badplanes.bmp",
                                              "badwidth.bmp",       "reallybig.bmp"};
    // Only the six named files must fail with a reason; any other file here may decode, but even a
    // failed one must leave a bitmap whose pixel count matches its size.
    for (const auto& file : FilesIn("b")) {
        Bitmap bitmap;
        std::string why;
        bool decoded = DecodeBitmapFile(file, bitmap, why);
        if (mustRefuse.count(file.filename().string()) != 0) {
            EXPECT_FALSE(decoded) << file.filename();
            EXPECT_FALSE(why.empty()) << file.filename();
        }
        EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    }
    // Nothing is asserted about the outcome for these files; only the bitmap's shape is checked.
    for (const auto& file : FilesIn("q")) {
        Bitmap bitmap;
        std::string why;
        DecodeBitmapFile(file, bitmap, why);
        EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    }
}

TEST(DecodeBitmapFile, MissingAndNonImageFilesAreErrors) {
    test::TempPrefix prefix;
    prefix.WriteHostFile("text.bmp", "this is not a bitmap");
    for (const auto& file : {prefix.Root() / "text.bmp", prefix.Root() / "missing.bmp"}) {
        Bitmap bitmap;
        std::string why;
        EXPECT_FALSE(DecodeBitmapFile(file, bitmap, why)) << file;
        EXPECT_FALSE(why.empty());
    }
}

TEST(DecodeBitmapFile, RefusesATrayFileThatIsStillBeingWritten) {
    test::TempPrefix prefix;
    Bitmap tray{40, 30, std::vector<std::int32_t>(1200, 0x808080)};
    ASSERT_TRUE(SaveBmpFile(tray, prefix.Root() / "whole.bmp"));
    std::string bytes = prefix.ReadHostFile("whole.bmp");
    // Half of a valid file, as a reader would see it while the file is still being written.
    prefix.WriteHostFile("half.bmp", bytes.substr(0, bytes.size() / 2));
    Bitmap bitmap;
    std::string why;
    EXPECT_FALSE(DecodeBitmapFile(prefix.Root() / "half.bmp", bitmap, why));
    EXPECT_NE(why.find("shorter"), std::string::npos) << why;
}

TEST(FindBmpShortfall, NamesEveryLengthAFileStillBeingWrittenCanHave) {
    test::TempPrefix prefix;
    Bitmap tray{40, 30, std::vector<std::int32_t>(1200, 0x808080)};
    ASSERT_TRUE(SaveBmpFile(tray, prefix.Root() / "whole.bmp"));
    const std::string bytes = prefix.ReadHostFile("whole.bmp");
    const struct {
        std::size_t length;
        bool whole;
    } cases[] = {
        {0, false},           {1, false}, {10, false}, {54, false}, {bytes.size() - 1, false},
        {bytes.size(), true},
    };
    for (const auto& c : cases) {
        // FindBmpShortfall gets at most kBmpHeadBytes of the file plus its full length; every
        // length short of the whole file, even by one byte, is reported.
        std::string head = bytes.substr(0, std::min(c.length, kBmpHeadBytes));
        EXPECT_EQ(!FindBmpShortfall(head, c.length).has_value(), c.whole) << c.length;
    }
    // Not a bitmap at all: nothing to wait for, the decoder says what it is.
    EXPECT_FALSE(FindBmpShortfall("GIF89a", 6).has_value());
}

TEST(SaveBmpFile, WritesWhatDecodesAgain) {
    test::TempPrefix prefix;
    // Pure red, green and blue, a mix of distinct channels, black and white, so a swapped channel
    // or a clipped value would change the pixels.
    Bitmap bitmap{3, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0x010203, 0, 0xFFFFFF}};
    ASSERT_TRUE(SaveBmpFile(bitmap, prefix.Root() / "out.bmp"));
    Bitmap again;
    std::string why;
    ASSERT_TRUE(DecodeBitmapFile(prefix.Root() / "out.bmp", again, why)) << why;
    EXPECT_EQ(again.pixels, bitmap.pixels);
}

} // namespace
} // namespace brook
