/*
 * Reads the main window's position settings from the settings store at load time. A table pairs
 * each stored setting with the Form1 field it fills and the range of its scroll bar.
 * LoadPositionSettings walks that table, clamps each value, writes it back to the store and then
 * copies the fields onto the scroll bars. RangeOf looks up the same ranges by setting key, and
 * LegacyPadFind reads one stored switch as a boolean.
 */
#include "session/PositionSettings.h"

#include "platform/Dialogs.h"
#include "session/Form1.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbNumber.h"

#include <algorithm>

namespace brook {
namespace {

// One table row: the stored setting, a pointer to the Form1 member that holds its value, and the
// range its scroll bar allows.
struct Bar {
    const keys::Setting& setting;
    std::int16_t Form1::*field;
    PositionRange range;
};

// Rows follow the order of the PositionBar enum (RightStripX, LeftStripX, AltStripX, PadFocus,
// PadTargetSize).
const Bar kBars[] = {
    {keys::kRightStripX, &Form1::RightStripX, {0, 200}},
    {keys::kLeftStripX, &Form1::LeftStripX, {0, 200}},
    {keys::kAltStripX, &Form1::AltStripX, {0, 300}},
    {keys::kPadFocus, &Form1::PadFocus, {5, 100}},
    {keys::kPadTargetSize, &Form1::PadTargetSize, {0, 20}},
};

} // namespace

// Rows are matched by key text, so any Setting with the same key finds its row. A key not in the
// table gets the full int16 range, whose Clamp returns every value unchanged.
PositionRange RangeOf(const keys::Setting& setting) {
    for (const Bar& bar : kBars) {
        if (bar.setting.key == setting.key) {
            return bar.range;
        }
    }
    return {INT16_MIN, INT16_MAX};
}

// Only these four exact spellings read as false, so text such as "no" or "False " with a trailing
// space reads as true.
bool LegacyPadFind(SettingsStore& settings) {
    std::string legacy = settings.GetSetting(
        keys::kAppName, keys::kSection, keys::kLegacyPadFind.key, keys::kLegacyPadFind.defaultText);
    return !(legacy == "False" || legacy == "false" || legacy == "FALSE" || legacy == "0");
}

void LoadPositionSettings(Form1& form, std::int16_t dotsPerInch, SettingsStore& settings,
                          Dialogs& person) {
    form.Picture1 = PictureBox::ForScreen(dotsPerInch);
    // Only 96 and 120 dpi are read from the store. At any other resolution every value starts at 0
    // and clamping lifts it to its bar's minimum; for example, PadFocus becomes 5.
    bool knownResolution = dotsPerInch == 96 || dotsPerInch == 120;
    if (!knownResolution) {
        person.ShowMessage("Wrong Screen Font Setting - S/B either 96 or 120 DPI", "");
    }
    for (const Bar& bar : kBars) {
        std::int16_t value = 0;
        if (knownResolution) {
            std::string text = settings.GetSetting(keys::kAppName, keys::kSection, bar.setting.key,
                                                   bar.setting.defaultText);
            // Stored text that does not parse falls back to the default text, and a default that
            // does not parse falls back to 0, all before clamping.
            value = vb::ValInt16(text).value_or(vb::ValInt16(bar.setting.defaultText).value_or(0));
        }
        // A scroll bar holds only values in its range; the stored value follows the bar.
        value = bar.range.Clamp(value);
        form.*bar.field = value;
        // The clamped value is written back, so an out-of-range stored value is replaced in the
        // store; for example, a stored AltStripX of 450 becomes 300.
        settings.SaveSetting(keys::kAppName, keys::kSection, bar.setting.key, vb::CStr(value));
    }
    // The bars are filled from the clamped fields only after all five are set.
    form.HScroll1 = {form.RightStripX, form.LeftStripX};
    form.HScroll2 = form.AltStripX;
    form.VScroll1 = {form.PadFocus, form.PadTargetSize};
    form.BlackAdjustment() = settings.GetSetting(keys::kAppName, keys::kSection, keys::kBlkAdj.key,
                                                 keys::kBlkAdj.defaultText);
}

} // namespace brook
