#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brook {

struct Form1;
struct Platform;
struct ProgramState;
class Helpers;
class SettingsStore;

// Finds where the pads of the strip being processed lie in the picture: a white reference
// near the top of the strip's column sets the darkness threshold, rows are scored by their
// dark pixels, the top of each dark band is a pad top, and layout rules chosen by the
// sanitizer code and the right strip's name repair or complete the tops.
class PadLocator {
public:
    static constexpr std::int32_t kMarkLine = 0; // the manual pad line is drawn black
    static constexpr std::string_view kTrayMessage =
        "Make sure the scanner tray is pushed in all the way!";

    PadLocator(ProgramState& state, Form1& form, Platform& platform, SettingsStore& settings,
               Helpers& helpers);

    void FindPads();
    // The dark-pad counter of two layout rules; true when it found a pad.
    bool CountPads();

private:
    void StoreBlackAdjustment();
    void ChooseColumn();
    void WhiteReferenceSearch();
    std::vector<std::int32_t> ScoreRows(int height) const;
    void SearchPads(const std::vector<std::int32_t>& rowScore, int height);
    void ApplyLayoutRules(int height);
    void CountedChain(int checkedPad, int height);
    void ShowPadTops();
    std::int32_t Brightness(int x, int y) const;

    ProgramState& state_;
    Form1& form_;
    Platform& platform_;
    SettingsStore& settings_;
    Helpers& helpers_;
};

} // namespace brook
