#pragma once

#include <string_view>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
class SettingsStore;
class StripReading;

// The manual pad line: with the legacy pad find off, Manual Pad Set scans the tray for the
// picture and the operator's next left click marks the top edge of the topmost pad, where the
// white search starts from then on ("PadLine").
class ManualPadLine {
public:
    static constexpr std::string_view kManualPadInstruction =
        "Close this message box and position the mouse over the top edge of the topmost pad then "
        "left click to set pad location";

    ManualPadLine(const StartUpConfig& config, Form1& form, Platform& platform,
                  SettingsStore& settings, StripReading& reading);

    // The stored legacy pad-find switch into its check box; Manual Pad Set shows without it.
    void LoadLegacySwitch();
    // The legacy pad-find check box: off, the white search starts at the manual pad line.
    void LegacyPad_Click(bool checked);
    // Manual Pad Set: a scan, then the operator clicks the top edge of the topmost pad.
    void ManualPadButton_Click();
    // A mouse press on the picture at (x, y) in image pixels; button 1 is the left one.
    void Picture1_MouseDown(int button, int shift, double x, double y);
    // The last scan into the picture; a missing or unreadable one leaves it empty.
    void ShowLastScan();

private:
    const StartUpConfig& config_;
    Form1& form_;
    Platform& platform_;
    SettingsStore& settings_;
    StripReading& reading_;
};

} // namespace brook
