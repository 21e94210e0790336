/*
 * Keeps the window's five position scroll bars in step with their Form1 positions, echo boxes and
 * stored settings, through a table indexed by PositionBar. Set clamps a value to its setting's
 * range, and calls Changed only when the bar's value changes. Changed copies the bar to its
 * position, saves it and echoes it. The _Change handlers call Changed directly for moves the
 * window has already made, and the two bar-code bars follow the same pattern with their own
 * settings.
 */
#include "session/PositionBars.h"

#include "session/Form1.h"
#include "session/PositionSettings.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbNumber.h"

#include <algorithm>
#include <array>
#include <string>

namespace brook {
namespace {

// Where a position bar lives in the window: its stored setting, the position it sets, the
// bar's own value and the box that echoes it.
struct BarPlace {
    const keys::Setting* setting;
    // A member pointer, written through form_.*position, so one table entry serves whichever Form1
    // is passed.
    std::int16_t Form1::*position;
    std::int16_t& (*bar)(Form1&);
    std::string& (*echo)(Form1&);
};

// Place casts a PositionBar straight to an index, so this order must match the enumeration; at()
// throws for any value past the fifth.
const std::array<BarPlace, 5> kPlaces = {{
    {&keys::kRightStripX, &Form1::RightStripX,
     [](Form1& f) -> std::int16_t& { return f.HScroll1[0]; },
     [](Form1& f) -> std::string& {
         return f.Text3[0];
     }},
    {&keys::kLeftStripX, &Form1::LeftStripX,
     [](Form1& f) -> std::int16_t& { return f.HScroll1[1]; },
     [](Form1& f) -> std::string& {
         return f.Text3[1];
     }},
    {&keys::kAltStripX, &Form1::AltStripX, [](Form1& f) -> std::int16_t& { return f.HScroll2; },
     [](Form1& f) -> std::string& {
         return f.Text8;
     }},
    {&keys::kPadFocus, &Form1::PadFocus, [](Form1& f) -> std::int16_t& { return f.VScroll1[0]; },
     [](Form1& f) -> std::string& {
         return f.Text4[0];
     }},
    {&keys::kPadTargetSize, &Form1::PadTargetSize,
     [](Form1& f) -> std::int16_t& { return f.VScroll1[1]; },
     [](Form1& f) -> std::string& {
         return f.Text4[1];
     }},
}};

const BarPlace& Place(PositionBar bar) {
    return kPlaces.at(static_cast<std::size_t>(bar));
}

// Index 1 is the left strip's bar; any other index means the right strip's.
PositionBar StripBar(int index) {
    return index == 1 ? PositionBar::LeftStripX : PositionBar::RightStripX;
}

// Index 1 is the pad target size bar; any other index means the pad focus bar.
PositionBar PadBar(int index) {
    return index == 1 ? PositionBar::PadTargetSize : PositionBar::PadFocus;
}

// A stored bar-code setting on its scroll bar: the leading number rounded, kept in the bar's
// range (a bar holds nothing else).
std::int16_t BarValue(const std::string& stored, std::int16_t maximum) {
    // Clamped before CInt, so the rounding cannot overflow. Example: "72.6abc" gives 73, and a
    // negative number gives 0.
    double value = std::clamp(vb::Val(stored), 0.0, static_cast<double>(maximum));
    return vb::CInt(value);
}

} // namespace

PositionBars::PositionBars(Form1& form, SettingsStore& settings)
    : form_(form)
    , settings_(settings) {}

void PositionBars::LoadPositions(std::int16_t dotsPerInch, Dialogs& person) {
    LoadPositionSettings(form_, dotsPerInch, settings_, person);
}

void PositionBars::LoadBlackAdjustment() {
    // The text is stored unparsed; StoreBlackAdjustment reads it as a number later.
    form_.BlackAdjustment() = settings_.GetSetting(keys::kAppName, keys::kSection,
                                                   keys::kBlkAdj.key, keys::kBlkAdj.defaultText);
}

void PositionBars::LoadBarCodeSettings() {
    // The bar-code bar takes 0..100 and the second bar-code bar 0..255. Going through SetVScroll2
    // and SetVScroll3 saves back a value that was clamped or changed.
    SetVScroll2(BarValue(settings_.GetSetting(keys::kAppName, keys::kSection, keys::kBarCode.key,
                                              keys::kBarCode.defaultText),
                         100));
    SetVScroll3(BarValue(settings_.GetSetting(keys::kAppName, keys::kSection, keys::kBarCode1.key,
                                              keys::kBarCode1.defaultText),
                         255));
}

void PositionBars::EchoScrollBars() {
    // Echoes every bar's current value without saving or touching the positions.
    for (const BarPlace& place : kPlaces) {
        place.echo(form_) = vb::CStr(place.bar(form_));
    }
}

void PositionBars::Set(PositionBar bar, std::int16_t value) {
    const BarPlace& place = Place(bar);
    // Clamped before the comparison, so an out-of-range value arrives at the nearest edge of the
    // range.
    value = RangeOf(*place.setting).Clamp(value);
    std::int16_t& current = place.bar(form_);
    // An unchanged value saves nothing and echoes nothing.
    if (current != value) {
        current = value;
        Changed(bar);
    }
}

void PositionBars::Changed(PositionBar bar) {
    const BarPlace& place = Place(bar);
    std::int16_t value = place.bar(form_);
    form_.*place.position = value;
    settings_.SaveSetting(keys::kAppName, keys::kSection, place.setting->key, vb::CStr(value));
    place.echo(form_) = vb::CStr(value);
}

void PositionBars::SetHScroll1(int index, std::int16_t value) {
    Set(StripBar(index), value);
}

void PositionBars::SetHScroll2(std::int16_t value) {
    Set(PositionBar::AltStripX, value);
}

void PositionBars::SetVScroll1(int index, std::int16_t value) {
    Set(PadBar(index), value);
}

void PositionBars::HScroll1_Change(int index) {
    Changed(StripBar(index));
}

void PositionBars::HScroll2_Change() {
    Changed(PositionBar::AltStripX);
}

void PositionBars::VScroll1_Change(int index) {
    Changed(PadBar(index));
}

void PositionBars::SetVScroll2(std::int16_t value) {
    // An unchanged value does not save again.
    if (form_.VScroll2 != value) {
        form_.VScroll2 = value;
        VScroll2_Change();
    }
}

void PositionBars::SetVScroll3(std::int16_t value) {
    if (form_.VScroll3 != value) {
        form_.VScroll3 = value;
        VScroll3_Change();
    }
}

void PositionBars::VScroll2_Change() {
    // This bar has no echo box; the second bar-code bar echoes in Text7 and saves that same text.
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kBarCode.key,
                          std::to_string(form_.VScroll2));
}

void PositionBars::VScroll3_Change() {
    form_.Text7 = std::to_string(form_.VScroll3);
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kBarCode1.key, form_.Text7);
}

} // namespace brook
