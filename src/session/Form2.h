#pragma once

#include "core/Control.h"
#include "session/DevelopmentTimerDisplay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brook {

class Clock;

// The strip development timer's model: how to dip and hold the strip, one timing (or two, for
// a long biguanide strip) with a beep every second, then how to place the strip. A timing is
// measured on the monotonic clock, so midnight does not matter; the clock line shows the
// time of day. A view shows it and forwards the two buttons.
class Form2 {
public:
    static constexpr std::string_view kCaption = "Strip Development Timer";
    static constexpr std::string_view kVertical =
        "Hold strip vertically, with the 'end pad' only immersed in water sample.  Click Start "
        "Timer. Use a back and forth motion until timer completes.";
    static constexpr std::string_view kHorizontal =
        "Hold strip horizontally, immerse strip in water sample.  Click Start Timer. Use a slow "
        "back and forth motion until timer completes.  Remove strip SLOWLY and hold flat.  Click "
        "Start Timer button again.";
    static constexpr std::string_view kPlaceTwoScans =
        "Place strip in Right Channel (fig. 2). Make sure end pad is pushed all the way forward "
        "(fig. 3) *SLOWLY* slide tray into scanner. Click 'Scan Strip'. Do not remove strip until "
        "two scans are completed! ****** (If using a single pad test react strip now and place in "
        "LEFT channel)";
    static constexpr std::string_view kPlaceOneScan =
        "Place strip in Right Channel (fig. 2). Make sure end pad is pushed all the way forward "
        "(fig. 3)  *SLOWLY* slide into scanner.  There will be 1 scans of the strip.  Do not "
        "remove strip until scan is completed!  (If using a single pad test react strip now and "
        "place in LEFT channel)";
    // The design's four steps, each on a line of its own in the designed width.
    static const std::string kDesignSteps;
    static constexpr int kWidthTwips = 11370;
    static constexpr int kHeightTwips = 6000;

    // beep: one short sound.
    Form2(DevelopmentTimerRequest request, Clock& clock, std::function<void()> beep);

    void Form_Load();
    // 0 "Scan  Strip", 1 "Start Timer". A click on "Start Timer" while a timing runs is
    // ignored: one timing at a time.
    void Command1_Click(int index);
    bool IsClosed() const { return closed_; }
    bool IsTiming() const { return timing_; }
    // Seconds the last timing lasted, as chosen (10, 5 or the strip's delay).
    int LastTimingSeconds() const { return lastTiming_; }

    Control Label3;     // the strip line
    Control lblTime0;   // the clock line
    Control lblTime1;   // the instructions
    Control ScanStrip;  // Command1(0)
    Control StartTimer; // Command1(1)
    std::uint32_t backColor = colours::kButtonFace;
    std::string caption{kCaption};

private:
    void Time(int seconds);
    static std::string TimeOfDayText(double seconds);
    bool NameSaysPool() const;

    DevelopmentTimerRequest request_;
    Clock& clock_;
    std::function<void()> beep_;
    bool timedOnce_ = false;
    std::string firstInstructions_;
    bool timing_ = false;
    bool closed_ = false;
    int lastTiming_ = 0;
};

} // namespace brook
