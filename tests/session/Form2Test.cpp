/*
 * Tests the development timer form over a virtual clock. Each fixture builds the form from a strip
 * request and loads it. Command1_Click(1) then runs a whole timing before it returns, so the
 * virtual seconds that pass inside that call are the timing's length. Beeps are counted through
 * the callback the form is given. The tests check captions, button visibility, background colour
 * and closed state afterwards.
 */
#include "session/Form2.h"

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// The timer over a virtual clock, counting its beeps.
struct TimerFixture {
    // Noon by default; clock is declared before form, so it exists when the form is given it.
    explicit TimerFixture(DevelopmentTimerRequest request, double timeOfDay = 12 * 3600.0)
        : clock(timeOfDay)
        , form(std::move(request), clock, [this] { ++beeps; }) {
        form.Form_Load();
    }
    double TimeStartTimer() {
        double start = clock.MonotonicSeconds();
        form.Command1_Click(1);
        return clock.MonotonicSeconds() - start;
    }

    VirtualClock clock;
    int beeps = 0;
    Form2 form;
};

DevelopmentTimerRequest Strip(std::string name, std::int16_t delay, std::int16_t sanitizer,
                              std::int16_t model = 2) {
    return {std::move(name), delay, sanitizer, model};
}

TEST(DevelopmentTimer, OpensWithTheInstructionsTheStripNeeds) {
    struct Case {
        DevelopmentTimerRequest request;
        std::string_view instructions;
    };
    // Delay 15 with sanitizer 3 shows the design steps and 16 the vertical text; the pool name
    // must match with its capital P, since "Aquachek pool 7" falls back to the design steps, as
    // does sanitizer 2.
    const Case cases[] = {
        {Strip("Biguanide 4-Way", 15, 3), Form2::kDesignSteps},
        {Strip("Biguanide 4-Way", 16, 3), Form2::kVertical},
        {Strip("Aquachek Pool 7", 30, 1), Form2::kHorizontal},
        {Strip("Aquachek pool 7", 30, 1), Form2::kDesignSteps},
        {Strip("Aquachek Pool 7", 30, 2), Form2::kDesignSteps},
    };
    for (const Case& c : cases) {
        TimerFixture timer(c.request);
        EXPECT_EQ(timer.form.lblTime1.caption, c.instructions) << c.request.stripName;
        EXPECT_EQ(timer.form.Label3.caption, c.request.stripName + " being scanned");
        EXPECT_TRUE(timer.form.StartTimer.visible);
        EXPECT_FALSE(timer.form.ScanStrip.visible);
    }
    // Pins the length of the design-step text as the sum of seven line lengths.
    EXPECT_EQ(Form2::kDesignSteps.size(), 37 + 43 + 47 + 19 + 34 + 37 + 58u);
}

TEST(DevelopmentTimer, TimesTheStripsDelayBeepingEverySecondThenShowsHowToPlaceIt) {
    struct Case {
        DevelopmentTimerRequest request;
        double seconds;
        std::string_view placing;
    };
    // The scanner model chooses the placing text: 2 two scans, 1 one scan, 3 the design steps; a
    // lowercase pool name is timed as an ordinary strip.
    const Case cases[] = {
        {Strip("Aquachek Silver 7", 20, 1, 2), 20, Form2::kPlaceTwoScans},
        {Strip("Aquachek Silver 7", 20, 1, 1), 20, Form2::kPlaceOneScan},
        {Strip("Aquachek Silver 7", 20, 1, 3), 20, Form2::kDesignSteps},
        {Strip("Aquachek pool 7", 20, 1, 2), 20, Form2::kPlaceTwoScans},
    };
    for (const Case& c : cases) {
        TimerFixture timer(c.request);
        // Each timing ends about 0.3 s after its delay, within 0.15 s either way.
        EXPECT_NEAR(timer.TimeStartTimer(), c.seconds + 0.3, 0.15) << "and three closing beeps";
        EXPECT_NEAR(timer.beeps, c.seconds + 3, 1) << "one a second, then three";
        EXPECT_EQ(timer.form.lblTime1.caption, c.placing) << c.request.scannerModel;
        EXPECT_TRUE(timer.form.ScanStrip.visible);
        EXPECT_FALSE(timer.form.StartTimer.visible);
        // The time of day is written hh:mm:ss, eight characters, as in 00:00:15.
        EXPECT_EQ(timer.form.lblTime0.caption.size(), 8u) << "the time of day";
        timer.form.Command1_Click(0);
        EXPECT_TRUE(timer.form.IsClosed());
    }
}

// A pool strip is timed 5 s although its delay is 45.
TEST(DevelopmentTimer, APoolStripIsTimedFiveSecondsWhateverItsDelay) {
    TimerFixture timer(Strip("Aquachek Pool 7", 45, 1));
    EXPECT_NEAR(timer.TimeStartTimer(), 5.3, 0.15);
    EXPECT_EQ(timer.form.lblTime1.caption, Form2::kHorizontal) << "instructions unchanged";
    EXPECT_TRUE(timer.form.ScanStrip.visible);
}

TEST(DevelopmentTimer, ALongBiguanideStripIsTimedTwiceTheSecondTimeOnWhite) {
    TimerFixture timer(Strip("Biguanide 4-Way", 45, 3));
    EXPECT_NEAR(timer.TimeStartTimer(), 45.3, 0.15);
    EXPECT_EQ(timer.form.lblTime1.caption, Form2::kDesignSteps) << "the design steps again";
    EXPECT_TRUE(timer.form.StartTimer.visible);
    EXPECT_FALSE(timer.form.ScanStrip.visible);
    // The second click times 10 s more, turns the form white and shows the two-scan placing.
    EXPECT_NEAR(timer.TimeStartTimer(), 10.3, 0.15);
    EXPECT_EQ(timer.form.backColor, colours::Rgb(255, 255, 255));
    EXPECT_EQ(timer.form.lblTime1.caption, Form2::kPlaceTwoScans);
    EXPECT_TRUE(timer.form.ScanStrip.visible);
}

TEST(DevelopmentTimer, NoDelayClosesAtOnce) {
    for (std::int16_t delay : {0, -5}) {
        TimerFixture timer(Strip("Aquachek Silver 7", delay, 1));
        // Zero and negative delays return without any virtual time passing and without a beep.
        EXPECT_EQ(timer.TimeStartTimer(), 0);
        EXPECT_TRUE(timer.form.IsClosed());
        EXPECT_EQ(timer.beeps, 0);
    }
}

TEST(DevelopmentTimer, ATimingThatCrossesMidnightEndsOnTime) {
    // Starts at 86395 s, which is 23:59:55; 20 s later the clock shows 00:00:15 and the timing
    // still lasts 20.3 s.
    TimerFixture timer(Strip("Aquachek Silver 7", 20, 1), 86400 - 5);
    EXPECT_NEAR(timer.TimeStartTimer(), 20.3, 0.15);
    EXPECT_EQ(timer.form.lblTime0.caption, "00:00:15");
}

TEST(DevelopmentTimer, StartTimerDuringATimingIsIgnored) {
    TimerFixture timer(Strip("Aquachek Silver 7", 20, 1));
    // Five seconds in, a second start click is made while the form reports it is timing.
    timer.clock.ScheduleAfter(5, [&] {
        EXPECT_TRUE(timer.form.IsTiming());
        timer.form.Command1_Click(1);
    });
    EXPECT_NEAR(timer.TimeStartTimer(), 20.3, 0.15) << "not 40: the second click did nothing";
}

} // namespace
} // namespace brook
