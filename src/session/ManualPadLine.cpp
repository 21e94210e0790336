/*
 * Handles the legacy pad-find check box, the Manual Pad Set button and presses on the picture.
 * Manual Pad Set scans through StripReading, shows the saved scan, tells the operator what to do
 * and arms the form. The next press on the picture disarms it and, if it is a left click inside
 * the accepted rows, stores that row as the pad line and draws it. The load and click handlers
 * both keep the button's visibility opposite to the legacy switch.
 */
#include "session/ManualPadLine.h"

#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "session/Form1.h"
#include "session/PositionSettings.h"
#include "session/StripReading.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

namespace brook {

ManualPadLine::ManualPadLine(const StartUpConfig& config, Form1& form, Platform& platform,
                             SettingsStore& settings, StripReading& reading)
    : config_(config)
    , form_(form)
    , platform_(platform)
    , settings_(settings)
    , reading_(reading) {}

void ManualPadLine::ShowLastScan() {
    // The scan is testoff.bmp in the work folder. It is loaded only when the platform gives a host
    // path and the file exists; the failure reason in whyNot is not used.
    std::string image = config_.gWorkFolder + "\\testoff.bmp";
    auto host = platform_.files.HostPath(image);
    std::string whyNot;
    if (host && platform_.files.FileExists(image)) {
        form_.Picture1.LoadFile(*host, whyNot);
    }
}

void ManualPadLine::LoadLegacySwitch() {
    bool legacyPadFind = LegacyPadFind(settings_);
    form_.ManualPadButton.visible = !legacyPadFind;
    form_.LegacyPad = legacyPadFind;
}

void ManualPadLine::LegacyPad_Click(bool checked) {
    form_.LegacyPad = checked;
    form_.ManualPadButton.visible = !checked;
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kLegacyPadFind.key,
                          checked ? "True" : "False");
}

void ManualPadLine::ManualPadButton_Click() {
    ReadingOutcome scanned = reading_.ScanPicture();
    // A scan whose image never arrived is reported as the classic file-not-found error.
    if (scanned.kind == ReadingOutcome::Kind::ImageNotArrived) {
        platform_.person.ShowMessage(vb::VbError::FileNotFound().Said(), "");
        return;
    }
    if (!scanned.HasResults()) {
        return; // the last scan could not be deleted: the operator has been told
    }
    // Cleared first so no earlier drawing stays under the fresh scan.
    form_.Picture1.Clear();
    ShowLastScan();
    platform_.person.Msg({std::string(kManualPadInstruction), 0, "", 0, 1, false});
    // Set after the message box, so the next press on the picture is taken as the pad line.
    form_.ManualPadArmed = true;
}

void ManualPadLine::Picture1_MouseDown(int button, int, double, double y) {
    if (!form_.ManualPadArmed) {
        return;
    }
    // Redrawn on every armed press, so even a press outside the accepted rows removes the old
    // line.
    form_.Picture1.Clear();
    ShowLastScan();
    constexpr int kLeftButton = 1;
    constexpr double kLastRow = 200;
    // Only a left press strictly between rows 0 and 200 counts. The exact y is saved as text and
    // the line is drawn on its rounded row: y = 37.6 draws row 38 from x 20 to the right edge.
    if (button == kLeftButton && y > 0 && y < kLastRow) {
        settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kPadLine.key, vb::CStr(y));
        int row = vb::CInt(y);
        form_.Picture1.HorizontalLine(20, form_.Picture1.Width() - 1, row, 0);
    }
    // Disarmed whatever the press was, so each Manual Pad Set takes exactly one press.
    form_.ManualPadArmed = false;
}

} // namespace brook
