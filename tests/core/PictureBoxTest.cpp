/*
 * Checks PictureBox, a pixel area sized from the screen's dots per inch. It shows a bitmap
 * unscaled at its top left and reads -1 outside itself. On each clear or file load it keeps the
 * content it had just before.
 */
#include "core/PictureBox.h"

#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

TEST(PictureBox, IsSizedByTheScreenResolution) {
    EXPECT_EQ(PictureBox::ForScreen(96).Width(), 220);
    EXPECT_EQ(PictureBox::ForScreen(96).Height(), 324);
    EXPECT_EQ(PictureBox::ForScreen(120).Width(), 277);
    EXPECT_EQ(PictureBox::ForScreen(120).Height(), 407);
}

TEST(PictureBox, ShowsTheBitmapAtItsTopLeftAndPaintsOnIt) {
    PictureBox picture(10, 8);
    // Wider than the area by 2 columns and shorter by 4 rows, so one side is cut and the other
    // leaves background.
    Bitmap bitmap{12, 4, std::vector<std::int32_t>(48, 0x123456)};
    picture.LoadBitmap(bitmap);
    EXPECT_EQ(picture.Point(0, 0), 0x123456);
    EXPECT_EQ(picture.Point(9, 3), 0x123456) << "the part that fits is shown unscaled";
    EXPECT_EQ(picture.Point(0, 4), PictureBox::kBackground) << "below the bitmap";
    EXPECT_EQ(picture.Point(10, 0), -1) << "outside the area";
    EXPECT_EQ(picture.Point(-1, 0), -1);
    EXPECT_EQ(picture.Point(0, 8), -1);
    picture.PSet(3, 2, 128);
    picture.PSet(30, 2, 128);
    EXPECT_EQ(picture.Point(3, 2), 128);
    // Only columns 2 to 9 of this line lie in the area.
    picture.HorizontalLine(2, 20, 6, 0);
    EXPECT_EQ(picture.Point(1, 6), PictureBox::kBackground);
    EXPECT_EQ(picture.Point(2, 6), 0);
    EXPECT_EQ(picture.Point(9, 6), 0);
    picture.Clear();
    EXPECT_EQ(picture.Point(3, 2), PictureBox::kBackground);
    // Clear resets every pixel to kBackground but keeps a copy, the mark at (3, 2) included.
    EXPECT_EQ(picture.ContentBeforeLastClear().At(3, 2), 128);
}

TEST(PictureBox, LoadingAFileClearsWhatItDoesNotCoverAndKeepsWhatWasShown) {
    test::TempPrefix prefix;
    ASSERT_TRUE(SaveBmpFile({6, 3, std::vector<std::int32_t>(18, 0x00AA5511)},
                            prefix.Root() / "small.bmp"));
    ASSERT_TRUE(SaveBmpFile({12, 10, std::vector<std::int32_t>(120, 0x00102030)},
                            prefix.Root() / "large.bmp"));
    PictureBox picture(10, 8);
    std::string why;
    ASSERT_TRUE(picture.LoadFile(prefix.Root() / "large.bmp", why)) << why;
    EXPECT_EQ(picture.Point(9, 7), 0x00102030) << "the corner that fits";
    picture.PSet(1, 1, 7); // a mark
    // Loading the 6 by 3 file over the 12 by 10 one clears first, so the larger picture leaves
    // nothing behind.
    ASSERT_TRUE(picture.LoadFile(prefix.Root() / "small.bmp", why)) << why;
    EXPECT_EQ(picture.Point(5, 2), 0x00AA5511);
    EXPECT_EQ(picture.Point(6, 2), PictureBox::kBackground) << "right of the picture";
    EXPECT_EQ(picture.Point(0, 3), PictureBox::kBackground) << "below it";
    EXPECT_EQ(picture.ContentBeforeLastClear().At(1, 1), 7) << "what was shown, marks and all";
    EXPECT_FALSE(picture.LoadFile(prefix.Root() / "missing.bmp", why));
    EXPECT_EQ(picture.Point(0, 0), PictureBox::kBackground) << "a failed load leaves it clear";
}

} // namespace
} // namespace brook
