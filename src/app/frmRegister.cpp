/*
 * The launcher window's model: Form_Load centres the window, fills its texts and logo for the
 * configured brand, and copies the delay, sanitizer and scanner boxes into the shared
 * StartUpConfig and OperatorChoices. The Set*Text methods stand in for typing: each runs its
 * change handler only when the text really changes, and the scanner and delay handlers save to the
 * module's settings section. Calibrate and Strips Used first ask for the access password. Continue
 * runs the start sequence registered through SetStartSequence before marking the launcher closed,
 * while CloseBox marks it closed without running it.
 */
#include "app/frmRegister.h"

#include "app/AccessPassword.h"
#include "app/FormTexts.h"
#include "app/OperatorInterface.h"
#include "app/StringTable.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

namespace brook {

frmRegister::frmRegister(StartUpConfig& config, OperatorChoices& choices, Platform& platform,
                         OperatorInterface& person, SettingsStore& settings,
                         const StringTable& strings, AccessPassword& password,
                         Teststrips& approvedStrips)
    : config_(config)
    , choices_(choices)
    , platform_(platform)
    , person_(person)
    , settings_(settings)
    , strings_(strings)
    , password_(password)
    , approvedStrips_(approvedStrips) {}

void frmRegister::SetStartSequence(std::function<void()> startSequence) {
    startSequence_ = std::move(startSequence);
}

void frmRegister::Form_Load() {
    minimized = false;
    // Centres the window on the screen in twips; for example, a screen 11520 twips high gives top
    // = (11520 - 8040) / 2 = 1740.
    top = (platform_.screen.HeightTwips() - kHeightTwips) / 2;
    left = (platform_.screen.WidthTwips() - kWidthTwips) / 2;
    // Texts are looked up at their base number plus the brand offset, so each brand gets its own
    // captions.
    LoadFormTexts(
        {&caption,
         "",
         {&cmdTry, &Command2, &Command3, &Command1, &contact, &Scanner, &Textx, &Text1, &Label10}},
        strings_, config_.gBrandOffset);
    platform_.clock.PumpEvents();
    platform_.clock.SleepMilliseconds(200);

    // From here on a failing step is skipped and the next one runs.
    if (auto logo = strings_.Text(StringTable::kLogoFile + config_.gBrandOffset)) {
        std::string path = config_.gAppFolder + *logo;
        if (platform_.files.FileExists(path)) {
            Image2Picture = path;
        }
    }
    platform_.clock.PumpEvents();
    platform_.clock.SleepMilliseconds(100);
    platform_.clock.PumpEvents();
    platform_.clock.SleepMilliseconds(100);
    if (config_.gAppFolderDefaulted) {
        SaveModuleSetting(keys::kCustomerNo.key, "9999");
    }
    try {
        // Val throws VbError on text it cannot read, and gDelay then keeps its earlier value.
        config_.gDelay = vb::Val(Textx.caption);
    } catch (const vb::VbError&) {
    }
    // The sanitizer box overrides only codes below 5; a code of 5 or more set earlier is kept.
    if (choices_.gSanitizer < 5) {
        if (auto sanitizer = vb::ValInt16(Text1.caption)) {
            choices_.gSanitizer = *sanitizer;
        }
    }
    // If this text differs from the box's current text, Scanner_Change runs, which re-derives
    // gScannerModel and saves the scanner setting.
    SetScannerText(vb::CStr(config_.gScanner));
    loaded_ = true;
}

void frmRegister::cmdTry_Click() {
    // START is made visible before the start sequence runs, so the sequence sees it shown.
    Command1.visible = true;
    if (startSequence_) {
        startSequence_();
    }
    closed_ = true;
}

void frmRegister::CloseBox() {
    closed_ = true;
}

bool frmRegister::AskAccessPassword() {
    PasswordPromptRequest request;
    request.prompt = "Enter Password";
    request.title = "InputBoxEx";
    request.xPos = -1;
    request.yPos = -1;
    request.textColor = static_cast<std::int32_t>(colours::kButtonText);
    request.backColor = static_cast<std::int32_t>(colours::Rgb(192, 192, 255));
    request.fontName = "Courier New";
    request.fontSize = 10;
    request.maskChar = "*";
    std::string answer = person_.PasswordPrompt(request);
    if (password_.Check(answer)) {
        return true;
    }
    person_.Msg({"Incorrect Password", 0, "", 0, 1, false});
    return false;
}

void frmRegister::Command2_Click() {
    if (!AskAccessPassword()) {
        return;
    }
    // Switching calibration on reveals the sanitizer label, the sanitizer box and Strips Used;
    // switching it off leaves them visible.
    if (choices_.gCalibrate) {
        choices_.gCalibrate = false;
        Command2.backColor = colours::kButtonFace;
        Command2.caption = "Click to Calibrate";
    } else {
        choices_.gCalibrate = true;
        Command2.backColor = colours::kHighlightText;
        Command2.caption = "Calibrate";
        Label10.visible = true;
        Text1.visible = true;
        Command3.visible = true;
    }
}

void frmRegister::Command3_Click() {
    if (!AskAccessPassword()) {
        return;
    }
    // gBarCodeOK is cleared before the approved-strips window opens.
    choices_.gBarCodeOK = false;
    person_.ShowApprovedStrips(approvedStrips_);
}

void frmRegister::SetScannerText(std::string_view text) {
    if (Scanner.caption != text) {
        Scanner.caption = text;
        Scanner_Change();
    }
}

void frmRegister::SetTextxText(std::string_view text) {
    if (Textx.caption != text) {
        Textx.caption = text;
        Textx_Change();
    }
}

void frmRegister::SetText1Text(std::string_view text) {
    if (Text1.caption != text) {
        Text1.caption = text;
        Text1_Change();
    }
}

void frmRegister::Scanner_Change() {
    // A kind that does not fit a whole number leaves the kind as it was.
    auto kind = vb::ValInt16(Scanner.caption);
    if (!kind) {
        return;
    }
    config_.gScanner = *kind;
    // Kinds 3 and 6 share model 2 and every other kind is its own model; for example, kind 6 gives
    // model 2 and kind 4 gives model 4.
    config_.gScannerModel = (config_.gScanner == 3 || config_.gScanner == 6) ? 2 : config_.gScanner;
    SaveModuleSetting(keys::kScanner.key, vb::CStr(config_.gScanner));
}

void frmRegister::Textx_Change() {
    double delay = 0.0;
    try {
        delay = vb::Val(Textx.caption);
    } catch (const vb::VbError&) {
        return;
    }
    // A delay that reads as 0, such as empty text, is neither applied nor saved.
    if (delay != 0.0) {
        config_.gDelay = delay;
        SaveModuleSetting(keys::kDelay.key, vb::CStr(delay));
    }
}

// The sanitizer goes only into OperatorChoices; unlike the scanner and the delay, it is not saved.
void frmRegister::Text1_Change() {
    if (auto sanitizer = vb::ValInt16(Text1.caption)) {
        choices_.gSanitizer = *sanitizer;
    }
}

// Every setting of this window goes under the same application name and section.
void frmRegister::SaveModuleSetting(std::string_view key, std::string_view text) {
    settings_.SaveSetting(keys::kAppName, keys::kSection, key, text);
}

} // namespace brook
