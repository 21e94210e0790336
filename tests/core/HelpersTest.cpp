/*
 * Checks Helpers with a virtual clock and a temporary prefix whose drive_c folder serves as C:\.
 * It covers waits that end on a whole second, text writes, settling deletes and the Windows folder
 * name.
 */
#include "core/Helpers.h"

#include "platform/FileSystem.h"
#include "platform/VirtualClock.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

constexpr double kTolerance = 0.011; // one poll interval of the wait loop

// Each call gets its own prefix and clock; the clock's monotonic seconds start at zero and so give
// the wait's length.
double WaitFrom(double timeOfDay, std::int16_t n, int* pumps = nullptr) {
    test::TempPrefix prefix;
    FileSystem files(prefix.GetPrefix());
    VirtualClock clock(timeOfDay);
    Helpers helpers(clock, files);
    helpers.WaitSeconds(n);
    if (pumps != nullptr) {
        *pumps = clock.PumpCount();
    }
    return clock.MonotonicSeconds();
}

// Waits end at the nearest whole second, ties to even, plus n. So 100.4 + 3 targets 103 (2.6 s)
// and 100.7 + 0 targets 101 (0.3 s). 86399.7 + 2 targets 86402, past the day's last second, and
// still waits 2.3 s.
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

class FileHelpersTest : public ::testing::Test {
protected:
    test::TempPrefix prefix;
    FileSystem files{prefix.GetPrefix()};
    VirtualClock clock;
    Helpers helpers{clock, files};
};

TEST_F(FileHelpersTest, WriteTextFileReplacesTheContentWithOneLine) {
    files.CreateFolders("C:\\app");
    helpers.WriteTextFile("C:\\app\\Close.txt", "something longer first");
    helpers.WriteTextFile("c:\\APP\\close.txt", "Done");
    EXPECT_EQ(prefix.ReadHostFile("drive_c/app/Close.txt"), "Done\r\n");
    // An empty path returns true with nothing written; a missing folder returns false and is not
    // created.
    EXPECT_TRUE(helpers.WriteTextFile("", "ignored")) << "an empty path is nothing to write";
    EXPECT_FALSE(helpers.WriteTextFile("C:\\missing folder\\x.txt", "ignored"));
    EXPECT_FALSE(files.FileExists("C:\\missing folder\\x.txt"));
}

// Deleting matches names without regard to case; the 1.1-second settle with one pump comes on
// every call, whether the file is there or not.
TEST_F(FileHelpersTest, DeleteFileAndSettleDeletesThenSettles) {
    prefix.WriteHostFile("drive_c/app/testoff.bmp", "BM");
    helpers.DeleteFileAndSettle("C:\\app\\TESTOFF.BMP");
    EXPECT_FALSE(helpers.FileExists("C:\\app\\testoff.bmp"));
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.1);
    EXPECT_EQ(clock.PumpCount(), 1);
    helpers.DeleteFileAndSettle("C:\\app\\testoff.bmp");
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 2.2);
}

TEST(GetWindowsFolder, FitsTheBufferOrGivesNothing) {
    EXPECT_EQ(Helpers::GetWindowsFolder(25), "C:\\WINDOWS");
    EXPECT_EQ(Helpers::GetWindowsFolder(11), "C:\\WINDOWS");
    EXPECT_EQ(Helpers::GetWindowsFolder(10), "");
}

} // namespace
} // namespace brook
