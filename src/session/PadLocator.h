#pragma once

#include "session/LocatorValues.h"

#include <cstdint>
#include <string_view>

namespace brook {

struct Form1;
struct ReadingRecord;
class Dialogs;
class FileWaits;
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

    enum class Result { Searched, NoWhiteReference };

    PadLocator(ReadingRecord& record, Form1& form, Dialogs& person, SettingsStore& settings,
               FileWaits& fileWaits);

    // Without a white reference the operator is told to push the tray in, and no pad is
    // searched.
    Result FindPads();
    // The dark-pad counter of two layout rules; true when it found a pad.
    bool CountPads();

    const LocatorValues& Values() const { return values_; }

private:
    void StoreBlackAdjustment();
    void ChooseColumn();
    void WhiteReferenceSearch();
    void ShowPadTops();

    ReadingRecord& record_;
    Form1& form_;
    Dialogs& person_;
    SettingsStore& settings_;
    FileWaits& fileWaits_;
    LocatorValues values_;
};

} // namespace brook
