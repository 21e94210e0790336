/*
 * Runs the strip development timer. Form_Load picks the dipping instructions from the sanitizer,
 * delay and strip name. Each Start Timer click chooses a length, runs Time to completion, then
 * moves the buttons and instructions on. A long sanitizer-3 strip takes two clicks before Scan
 * Strip shows. A click on index 0, or any click without a delay, only marks the form closed. Time
 * blocks its caller, pumping events so the view keeps drawing.
 */
#include "session/Form2.h"

#include "platform/Clock.h"

#include <cmath>
#include <cstdio>

namespace brook {
namespace {

// The polling interval of a timing, and also the gap between the final beeps.
constexpr int kPollMilliseconds = 100;
constexpr int kFinalBeeps = 3;

} // namespace

const std::string Form2::kDesignSteps =
    "1. Hold strip like a knife, (fig. 1)." + std::string(43, ' ') +
    "2. Dip strip into water sample for two seconds." + std::string(19, ' ') +
    "3. Very slowly remove from sample." + std::string(37, ' ') +
    "4. Hold strip with pads facing up and press \"Start Timer\".";

Form2::Form2(DevelopmentTimerRequest request, Clock& clock, std::function<void()> beep)
    : request_(std::move(request))
    , clock_(clock)
    , beep_(std::move(beep)) {
    Label3.caption = "Strip being scanned";
    lblTime0.caption = "Reacting The Test Strip";
    lblTime1.caption = kDesignSteps;
    ScanStrip.caption = "Scan  Strip";
    ScanStrip.backColor = colours::Rgb(255, 192, 192);
    StartTimer.caption = "Start Timer";
    StartTimer.backColor = colours::Rgb(192, 255, 192);
}

bool Form2::NameSaysPool() const {
    return request_.stripName.find("Pool") != std::string::npos;
}

void Form2::Form_Load() {
    StartTimer.visible = true;
    ScanStrip.visible = false;
    backColor = colours::kButtonFace;
    timedOnce_ = false;
    closed_ = false;
    firstInstructions_ = kDesignSteps;
    if (request_.sanitizer == 3 && request_.delaySeconds > 15) {
        lblTime1.caption = kVertical;
    } else if (NameSaysPool() && request_.sanitizer == 1) {
        lblTime1.caption = kHorizontal;
    }
    Label3.caption = request_.stripName + " " + "being scanned";
}

void Form2::Command1_Click(int index) {
    if (index == 0 || request_.delaySeconds <= 0) {
        closed_ = true;
        return;
    }
    if (timing_) {
        return;
    }
    int seconds = request_.delaySeconds;
    // With sanitizer 3 and a 45-second delay, the first click times 45 s and keeps Start Timer
    // shown, since the delay is at least 30. The second click times 10 s on a white background,
    // then shows Scan Strip and the placement text for the scanner model.
    if (request_.sanitizer == 3 && timedOnce_) {
        seconds = 10;
        backColor = colours::Rgb(255, 255, 255);
    } else if (NameSaysPool()) {
        seconds = 5;
    }
    Time(seconds);
    if (timedOnce_ || request_.sanitizer < 3 || request_.delaySeconds < 30) {
        ScanStrip.visible = true;
        StartTimer.visible = false;
    }
    if (!timedOnce_ && request_.sanitizer == 3) {
        lblTime1.caption = firstInstructions_;
        timedOnce_ = true;
        return;
    }
    // A strip named Pool times 5 s. Its first timing returns before any placement text is set.
    if (!timedOnce_ && NameSaysPool()) {
        timedOnce_ = true;
        return;
    }
    if (request_.scannerModel == 2) {
        lblTime1.caption = kPlaceTwoScans;
    } else if (request_.scannerModel == 1) {
        lblTime1.caption = kPlaceOneScan;
    }
}

void Form2::Time(int seconds) {
    timing_ = true;
    lastTiming_ = seconds;
    double end = clock_.MonotonicSeconds() + seconds;
    while (clock_.MonotonicSeconds() < end) {
        clock_.PumpEvents();
        clock_.SleepMilliseconds(kPollMilliseconds);
        // It beeps each time the shown second changes, so about once a second while the timing
        // runs.
        std::string now = TimeOfDayText(clock_.TimeOfDaySeconds());
        if (now != lblTime0.caption) {
            beep_();
            lblTime0.caption = now;
        }
    }
    for (int i = 0; i < kFinalBeeps; ++i) {
        beep_();
        clock_.SleepMilliseconds(kPollMilliseconds);
    }
    timing_ = false;
}

std::string Form2::TimeOfDayText(double seconds) {
    // Hours wrap at 24, so 45296.7 seconds shows 12:34:56.
    auto whole = static_cast<int>(std::floor(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (whole / 3600) % 24, (whole / 60) % 60,
                  whole % 60);
    return text;
}

} // namespace brook
