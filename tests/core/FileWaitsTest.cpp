#include "core/FileWaits.h"

#include "platform/FileSystem.h"
#include "platform/VirtualClock.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr double kTolerance = 0.011; // one poll interval of the wait loop

// The virtual clock's monotonic time starts at zero, so its value after the wait is how long the
// wait lasted.
double WaitFrom(double timeOfDay, std::int16_t n, int* pumps = nullptr) {
    test::TempPrefix prefix;
    FileSystem files(prefix.GetPrefix());
    VirtualClock clock(timeOfDay);
    FileWaits fileWaits(clock, files);
    fileWaits.WaitSeconds(n);
    if (pumps != nullptr) {
        *pumps = clock.PumpCount();
    }
    return clock.MonotonicSeconds();
}

// The end is the start rounded to the nearest second, halves to even, plus n. So 100.6 + 3 ends at
// 104 after 3.4 s, 100.5 + 1 at 101 after 0.5 s, and 101.5 + 1 at 103 after 1.5 s. An end already
// reached, as with 100.2 + 0 or a negative n, returns at once.
TEST(WaitSeconds, EndsAtTheWholeSecondPlusN) {
    const struct {
        double start;
        std::int16_t n;
        double lasts;
    } cases[] = {
        {100.0, 3, 3.0}, {100.4, 3, 2.6}, {100.6, 3, 3.4},  {100.5, 1, 0.5},   {101.5, 1, 1.5},
        {100.2, 0, 0.0}, {100.7, 0, 0.3}, {100.0, -2, 0.0}, {86399.7, 2, 2.3}, {86399.2, 1, 0.8},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(WaitFrom(c.start, c.n), c.lasts, kTolerance) << c.start << " + " << c.n;
    }
}

TEST(WaitSeconds, ProcessesWindowEventsWhileWaiting) {
    int pumps = 0;
    WaitFrom(10.0, 1, &pumps);
    EXPECT_GE(pumps, 9) << "about ten times a second";
}

class FileWaitsTest : public ::testing::Test {
protected:
    test::TempPrefix prefix;
    FileSystem files{prefix.GetPrefix()};
    VirtualClock clock;
    FileWaits fileWaits{clock, files};
};

TEST_F(FileWaitsTest, WriteTextFileReplacesTheContentWithOneLine) {
    files.CreateFolders("C:\\app");
    fileWaits.WriteTextFile("C:\\app\\Close.txt", "something longer first");
    // Path names match regardless of case, so this write replaces the first write's longer text in
    // the same file.
    fileWaits.WriteTextFile("c:\\APP\\close.txt", "Done");
    EXPECT_EQ(prefix.ReadHostFile("drive_c/app/Close.txt"), "Done\r\n");
    EXPECT_TRUE(fileWaits.WriteTextFile("", "ignored")) << "an empty path is nothing to write";
    EXPECT_FALSE(fileWaits.WriteTextFile("C:\\missing folder\\x.txt", "ignored"));
    EXPECT_FALSE(files.FileExists("C:\\missing folder\\x.txt"));
}

TEST_F(FileWaitsTest, DeleteFileAndSettleDeletesThenSettles) {
    prefix.WriteHostFile("drive_c/app/testoff.bmp", "BM");
    fileWaits.DeleteFileAndSettle("C:\\app\\TESTOFF.BMP");
    EXPECT_FALSE(fileWaits.FileExists("C:\\app\\testoff.bmp"));
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.1);
    EXPECT_EQ(clock.PumpCount(), 1);
    fileWaits.DeleteFileAndSettle("C:\\app\\testoff.bmp");
    // Each call pauses 1.1 seconds and pumps once, even when the file is already gone.
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 2.2);
}

TEST(GetWindowsFolder, FitsTheBufferOrGivesNothing) {
    EXPECT_EQ(FileWaits::GetWindowsFolder(25), "C:\\WINDOWS");
    EXPECT_EQ(FileWaits::GetWindowsFolder(11), "C:\\WINDOWS");
    EXPECT_EQ(FileWaits::GetWindowsFolder(10), "");
}

} // namespace
} // namespace brook
