#pragma once

#include "settings/SettingKeys.h"

#include <cstdint>

namespace brook {

struct Form1;

class Dialogs;
class SettingsStore;

// The main window's position settings as its load step reads them: the picture area sized for
// the screen resolution, the strip positions, pad focus and target size on their scroll bars
// (each stored again when its bar moves), and the black adjustment in Text13. At a resolution
// other than 96 or 120 dpi the operator is told and the positions stay at the bars' minimums.
// The stored "LegacyPadFind": true unless it reads False (any case as stored by hand) or 0.
bool LegacyPadFind(SettingsStore& settings);

// The range of a position setting's scroll bar (LR, LR2, LR3, UD, UD2); a bar holds nothing
// else, so a value put on it is kept in it.
struct PositionRange {
    std::int16_t minimum;
    std::int16_t maximum;
    std::int16_t Clamp(std::int16_t value) const {
        return value < minimum ? minimum : value > maximum ? maximum : value;
    }
};
PositionRange RangeOf(const keys::Setting& setting);

void LoadPositionSettings(Form1& form, std::int16_t dotsPerInch, SettingsStore& settings,
                          Dialogs& person);

} // namespace brook
