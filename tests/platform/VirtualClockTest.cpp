/*
 * Tests a virtual clock that moves only when told to and runs scheduled callbacks when their time
 * comes, and a stopping clock that wraps another clock and turns a pending signal into one stop
 * callback. VirtualClock's constructor takes the starting time of day, and its monotonic time
 * starts at zero. StoppingClock asks its pending-signal function while it waits, so the tests
 * drive both clocks through sleeps, pumps and checks.
 */
#include "platform/VirtualClock.h"

#include "platform/StoppingClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace brook {
namespace {

TEST(VirtualClock, SleepingRunsWhatIsDueInOrder) {
    VirtualClock clock(100.0);
    std::vector<std::string> happened;
    clock.ScheduleAfter(3.0, [&] { happened.push_back("host wrote the bitmap"); });
    clock.ScheduleAfter(1.0, [&] { happened.push_back("first"); });
    // 999 ms is one short of the 1 s callback, so nothing has run yet; the next 1 ms lands exactly
    // on it, which shows that a callback due at the current time does run.
    clock.SleepMilliseconds(999);
    EXPECT_TRUE(happened.empty());
    clock.SleepMilliseconds(1);
    EXPECT_EQ(happened, std::vector<std::string>{"first"});
    // This long sleep passes the 3 s callback; the total slept is 999 + 1 + 5000 ms = 6 s, so time
    // of day is 100 + 6.
    clock.SleepMilliseconds(5000);
    EXPECT_EQ(happened.size(), 2u);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 6.0);
    EXPECT_DOUBLE_EQ(clock.TimeOfDaySeconds(), 106.0);
}

TEST(VirtualClock, TimeOfDayStartsAgainAtMidnight) {
    VirtualClock clock(86399.0);
    // 86399 + 2.5 = 86401.5, which wraps past the 86400 seconds of a day to 1.5, while monotonic
    // time only counts the 2.5 s.
    clock.Advance(2.5);
    EXPECT_DOUBLE_EQ(clock.TimeOfDaySeconds(), 1.5);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 2.5);
}

TEST(StoppingClock, AStopIsTakenAtTheNextWaitAndOnlyOnce) {
    VirtualClock inner;
    int pending = 0;
    std::vector<int> stops;
    StoppingClock clock(inner, [&pending] { return pending; });
    clock.OnStop([&stops](int signal) { stops.push_back(signal); });
    clock.SleepMilliseconds(100);
    clock.PumpEvents();
    EXPECT_TRUE(stops.empty());
    // The inner clock's callback sets the signal 0.5 s into the next sleep, and the stop callback
    // receives the pending value 15.
    inner.ScheduleAfter(0.5, [&pending] { pending = 15; });
    clock.SleepMilliseconds(1000); // the signal comes in the middle of it
    EXPECT_EQ(stops, std::vector<int>{15});
    // pending still reads 15, yet the later pump and check do not call the stop callback again.
    clock.PumpEvents();
    clock.CheckNow();
    EXPECT_EQ(stops, std::vector<int>{15}) << "the orderly end may wait itself: once only";
    // The wrapper reports the same time as the clock it wraps.
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), inner.MonotonicSeconds());
}

} // namespace
} // namespace brook
