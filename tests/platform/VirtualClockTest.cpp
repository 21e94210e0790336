#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

TEST(VirtualClock, SleepingRunsWhatIsDueInOrder) {
    VirtualClock clock(100.0);
    std::vector<std::string> happened;
    clock.ScheduleAfter(3.0, [&] { happened.push_back("host wrote the bitmap"); });
    clock.ScheduleAfter(1.0, [&] { happened.push_back("first"); });
    clock.SleepMilliseconds(999);
    EXPECT_TRUE(happened.empty());
    clock.SleepMilliseconds(1);
    EXPECT_EQ(happened, std::vector<std::string>{"first"});
    clock.SleepMilliseconds(5000);
    EXPECT_EQ(happened.size(), 2u);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 6.0);
    EXPECT_DOUBLE_EQ(clock.TimeOfDaySeconds(), 106.0);
}

TEST(VirtualClock, TimeOfDayStartsAgainAtMidnight) {
    VirtualClock clock(86399.0);
    clock.Advance(2.5);
    EXPECT_DOUBLE_EQ(clock.TimeOfDaySeconds(), 1.5);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 2.5);
}

} // namespace
} // namespace brook
