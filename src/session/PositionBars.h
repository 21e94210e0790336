#pragma once

#include <cstdint>

namespace brook {

struct Form1;
class Dialogs;
class SettingsStore;

// The five position bars of the main window, in the order of their table.
enum class PositionBar { RightStripX, LeftStripX, AltStripX, PadFocus, PadTargetSize };

// The main window's scroll bars: the five position bars (strip columns, pad focus and target
// size) and the two bar-code bars. A value put on a bar is kept in its range, stored at once
// and echoed beside the bar, as moving it would.
class PositionBars {
public:
    PositionBars(Form1& form, SettingsStore& settings);

    // The window's load: the picture area for the screen resolution, the position bars and
    // the black adjustment from the store (see LoadPositionSettings).
    void LoadPositions(std::int16_t dotsPerInch, Dialogs& person);
    // The stored black adjustment into its box.
    void LoadBlackAdjustment();
    // CHECK BAR CODE: the bar-code bars from the store, kept in their ranges.
    void LoadBarCodeSettings();
    // Every position bar's value into the box beside it.
    void EchoScrollBars();

    // One handler over the table: a bar set to a value runs its change when the value differs.
    void Set(PositionBar bar, std::int16_t value);
    void Changed(PositionBar bar);

    // The window's own names for them.
    void SetHScroll1(int index, std::int16_t value);
    void SetHScroll2(std::int16_t value);
    void SetVScroll1(int index, std::int16_t value);
    void HScroll1_Change(int index);
    void HScroll2_Change();
    void VScroll1_Change(int index);

    // The bar-code bars: "BC" on VScroll2, "BC1" on VScroll3 (echoed in Text7).
    void SetVScroll2(std::int16_t value);
    void SetVScroll3(std::int16_t value);
    void VScroll2_Change();
    void VScroll3_Change();

private:
    Form1& form_;
    SettingsStore& settings_;
};

} // namespace brook
