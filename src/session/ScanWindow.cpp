#include "session/ScanWindow.h"

#include "catalogue/ApprovedStripsDisplay.h"
#include "core/FileWaits.h"
#include "core/HostHandBack.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/BitmapFile.h"
#include "platform/Platform.h"
#include "scanner/ProfileRewriter.h"
#include "scanner/ScannerFiles.h"
#include "scanner/ScannerSession.h"
#include "session/ChartSaving.h"
#include "session/ColourConversion.h"
#include "session/Form1.h"
#include "session/HostCycle.h"
#include "session/PositionSettings.h"
#include "session/ReadingRecord.h"
#include "session/StripReading.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

#include <algorithm>
#include <cstdlib>

namespace brook {
namespace {

// A stored bar-code setting on its scroll bar: the leading number rounded, kept in the bar's
// range (a bar holds nothing else).
std::int16_t BarValue(const std::string& stored, std::int16_t maximum) {
    double value = std::clamp(vb::Val(stored), 0.0, static_cast<double>(maximum));
    return vb::CInt(value);
}

// An error as the step's own handler says it: number and text.
std::string StepErrorText(const vb::VbError& error) {
    return vb::Str(error.number()) + "  " + error.what();
}

} // namespace

ScanWindow::ScanWindow(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                       Form1& form, Platform& platform, SettingsStore& settings,
                       FileWaits& fileWaits, HostCycle& cycle, StripReading& reading,
                       ColourConversion& conversion, Teststrips& approvedStrips,
                       ApprovedStripsDisplay& approvedStripsDisplay, ScannerSession& scanner,
                       ScannerFiles& scannerFiles, ChartSaving& chartSaving, HostHandBack& handBack)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form)
    , platform_(platform)
    , settings_(settings)
    , fileWaits_(fileWaits)
    , cycle_(cycle)
    , reading_(reading)
    , conversion_(conversion)
    , approvedStrips_(approvedStrips)
    , approvedStripsDisplay_(approvedStripsDisplay)
    , scanner_(scanner)
    , scannerFiles_(scannerFiles)
    , chartSaving_(chartSaving)
    , handBack_(handBack) {}

void ScanWindow::LoadImageIfThere() {
    // A missing or unreadable image at load is no error: the picture stays empty.
    std::string image = config_.gWorkFolder + "\\testoff.bmp";
    auto host = platform_.files.HostPath(image);
    std::string whyNot;
    if (host && platform_.files.FileExists(image)) {
        form_.Picture1.LoadFile(*host, whyNot);
    }
}

void ScanWindow::EchoScrollBars() {
    form_.Text4[0] = vb::CStr(form_.VScroll1[0]);
    form_.Text3[0] = vb::CStr(form_.HScroll1[0]);
    form_.Text4[1] = vb::CStr(form_.VScroll1[1]);
    form_.Text3[1] = vb::CStr(form_.HScroll1[1]);
    form_.Text8 = vb::CStr(form_.HScroll2);
}

void ScanWindow::Form_Load() {
    form_.ManualPadArmed = false;
    for (int row = 0; row < Form1::kRows; ++row) {
        for (auto channel : {Form1::Channel::Red, Form1::Channel::Green, Form1::Channel::Blue}) {
            form_.PadColour(row, channel) = "0";
        }
        form_.SwatchCell(row).clear();
    }
    record_.gSetupDone = 0;
    choices_.gWantBorate = true;
    if (choices_.gSanitizer == 0) {
        choices_.gSanitizer = 1;
    }
    form_.TestName.fill("");
    conversion_.ClearFormulaCodes();
    record_.gStripName = ReadingRecord::kInitialStripName;
    LoadPositionSettings(form_, config_.gDPI, settings_, platform_.person);
    form_.Text12 = choices_.gBright;
    form_.Gamma = choices_.gGamma;
    LoadImageIfThere();
    EchoScrollBars();
    bool legacyPadFind = LegacyPadFind(settings_);
    form_.ManualPadButton.visible = !legacyPadFind;
    form_.LegacyPad = legacyPadFind;
    barcode1_Click();
    if (!choices_.gCalibrate && choices_.gBarCodeOK) {
        // The cycle returned through its error path: the tests start once more.
        cycle_.GoTest_Click();
    }
    form_.Restore.visible = true;
    form_.BlackAdjustment() = settings_.GetSetting(keys::kAppName, keys::kSection,
                                                   keys::kBlkAdj.key, keys::kBlkAdj.defaultText);
}

void ScanWindow::SetVScroll2(std::int16_t value) {
    if (form_.VScroll2 != value) {
        form_.VScroll2 = value;
        VScroll2_Change();
    }
}

void ScanWindow::SetVScroll3(std::int16_t value) {
    if (form_.VScroll3 != value) {
        form_.VScroll3 = value;
        VScroll3_Change();
    }
}

void ScanWindow::VScroll2_Change() {
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kBarCode.key,
                          std::to_string(form_.VScroll2));
}

void ScanWindow::VScroll3_Change() {
    form_.Text7 = std::to_string(form_.VScroll3);
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kBarCode1.key, form_.Text7);
}

void ScanWindow::SetHScroll1(int index, std::int16_t value) {
    auto i = static_cast<std::size_t>(index == 1 ? 1 : 0);
    value = RangeOf(i == 1 ? keys::kLeftStripX : keys::kRightStripX).Clamp(value);
    if (form_.HScroll1[i] != value) {
        form_.HScroll1[i] = value;
        HScroll1_Change(index);
    }
}

void ScanWindow::SetHScroll2(std::int16_t value) {
    value = RangeOf(keys::kAltStripX).Clamp(value);
    if (form_.HScroll2 != value) {
        form_.HScroll2 = value;
        HScroll2_Change();
    }
}

void ScanWindow::SetVScroll1(int index, std::int16_t value) {
    auto i = static_cast<std::size_t>(index == 1 ? 1 : 0);
    value = RangeOf(i == 1 ? keys::kPadTargetSize : keys::kPadFocus).Clamp(value);
    if (form_.VScroll1[i] != value) {
        form_.VScroll1[i] = value;
        VScroll1_Change(index);
    }
}

void ScanWindow::HScroll1_Change(int index) {
    bool left = index == 1;
    std::int16_t value = form_.HScroll1[left ? 1 : 0];
    (left ? form_.LeftStripX : form_.RightStripX) = value;
    const keys::Setting& setting = left ? keys::kLeftStripX : keys::kRightStripX;
    settings_.SaveSetting(keys::kAppName, keys::kSection, setting.key, vb::CStr(value));
    form_.Text3[left ? 1 : 0] = vb::CStr(value);
}

void ScanWindow::HScroll2_Change() {
    form_.AltStripX = form_.HScroll2;
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kAltStripX.key,
                          vb::CStr(form_.HScroll2));
    form_.Text8 = vb::CStr(form_.HScroll2);
}

void ScanWindow::VScroll1_Change(int index) {
    bool size = index == 1;
    std::int16_t value = form_.VScroll1[size ? 1 : 0];
    (size ? form_.PadTargetSize : form_.PadFocus) = value;
    const keys::Setting& setting = size ? keys::kPadTargetSize : keys::kPadFocus;
    settings_.SaveSetting(keys::kAppName, keys::kSection, setting.key, vb::CStr(value));
    form_.Text4[size ? 1 : 0] = vb::CStr(value);
}

void ScanWindow::ApplyCompactLayout() {
    form_.Label3.fill("");
    int left = config_.gDPI == 120 ? 370 : config_.gDPI == 96 ? 280 : -1;
    if (left < 0) {
        return;
    }
    struct Place {
        Control* button;
        int top;
        const char* fontName;
    };
    const Place places[] = {
        {&form_.barcode1, 70, "Arial, 10, Bold"}, {&form_.NewScan, 140, "Arial,10,Bold"},
        {&form_.GoTest, 210, "Arial, 10,Bold"},   {&form_.Adjust0, 280, "Arial, 10, Bold"},
        {&form_.Clear1, 350, "Arial,10,Bold"},    {&form_.Restore, 420, "Arial, 10, Bold"}};
    for (const Place& place : places) {
        place.button->left = left;
        place.button->top = place.top;
        place.button->width = 140;
        place.button->height = 51;
        place.button->fontName = place.fontName;
    }
}

void ScanWindow::barcode1_Click() {
    choices_.gBarCodeOK = false;
    std::int32_t screenHeight = platform_.screen.HeightTwips();
    SetVScroll2(BarValue(settings_.GetSetting(keys::kAppName, keys::kSection, keys::kBarCode.key,
                                              keys::kBarCode.defaultText),
                         100));
    SetVScroll3(BarValue(settings_.GetSetting(keys::kAppName, keys::kSection, keys::kBarCode1.key,
                                              keys::kBarCode1.defaultText),
                         255));
    if (screenHeight < kCompactScreenTwips && config_.CustomerProfileMode()) {
        ApplyCompactLayout();
    }
    choices_.gBarCodeOK = true;
    if (!choices_.gCalibrate) {
        cycle_.GoTest_Click();
    }
}

void ScanWindow::GoTest_Click() {
    cycle_.GoTest_Click();
}

void ScanWindow::Clear1_Click() {
    chartSaving_.Clear1_Click();
}

void ScanWindow::NewScan_Click() {
    ReadingOutcome outcome;
    try {
        outcome = reading_.ScanStrip(choices_.gSanitizer);
    } catch (const vb::VbError& error) {
        // A fault inside the reading (a number beyond range) ends the step with its error.
        platform_.person.ShowMessage(StepErrorText(error), "");
        return;
    }
    if (outcome.kind == ReadingOutcome::Kind::ImageNotArrived) {
        // The scan the operator stopped waiting for is the step's file error 53.
        platform_.person.ShowMessage(StepErrorText(vb::VbError::FileNotFound()), "");
        return;
    }
    if (outcome.NeedsHandBack()) {
        handBack_.GiveUp(outcome.message);
    }
}

void ScanWindow::White_Click() {
    form_.WhiteScan = true;
    NewScan_Click();
    form_.WhiteScan = false;
}

void ScanWindow::Strips1_Click() {
    choices_.gBarCodeOK = false;
    approvedStripsDisplay_.ShowApprovedStrips(approvedStrips_);
    choices_.gBarCodeOK = true;
}

void ScanWindow::LegacyPad_Click(bool checked) {
    form_.LegacyPad = checked;
    form_.ManualPadButton.visible = !checked;
    settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kLegacyPadFind.key,
                          checked ? "True" : "False");
}

void ScanWindow::ManualPadButton_Click() {
    ReadingOutcome scanned = reading_.ScanPicture();
    if (scanned.kind == ReadingOutcome::Kind::ImageNotArrived) {
        platform_.person.ShowMessage(StepErrorText(vb::VbError::FileNotFound()), "");
        return;
    }
    if (!scanned.HasResults()) {
        return; // the last scan could not be deleted: the operator has been told
    }
    form_.Picture1.Clear();
    LoadImageIfThere();
    platform_.person.Msg({std::string(kManualPadInstruction), 0, "", 0, 1, false});
    form_.ManualPadArmed = true;
}

void ScanWindow::Picture1_MouseDown(int button, int, double, double y) {
    if (!form_.ManualPadArmed) {
        return;
    }
    form_.Picture1.Clear();
    LoadImageIfThere();
    constexpr int kLeftButton = 1;
    constexpr double kLastRow = 200;
    if (button == kLeftButton && y > 0 && y < kLastRow) {
        settings_.SaveSetting(keys::kAppName, keys::kSection, keys::kPadLine.key, vb::CStr(y));
        int row = vb::CInt(y);
        form_.Picture1.HorizontalLine(20, form_.Picture1.Width() - 1, row, 0);
    }
    form_.ManualPadArmed = false;
}

void ScanWindow::Adjust0_Click() {
    form_.RightStripX = form_.HScroll1[0];
    choices_.gCalibrate = true;
    form_.ManualColor = false;
    if (platform_.person.AskYesNo(kManualColourQuestion, "")) {
        form_.ManualColor = true;
    }
    record_.gSecondPass = false;
    ReadingOutcome outcome = reading_.Recalculate(choices_.gSanitizer);
    if (outcome.NeedsHandBack()) {
        handBack_.GiveUp(outcome.message);
    }
}

void ScanWindow::TypeChartCell(bool colourIndex, int cell, const std::string& text) {
    auto& cells = colourIndex ? form_.Percent : form_.Text2;
    if (cell < 0 || cell >= static_cast<int>(cells.size())) {
        return;
    }
    if (form_.SetChartCell(cells[static_cast<std::size_t>(cell)], text) && !choices_.gChartEdited) {
        choices_.gChartEdited = true;
        form_.Clear1.visible = true;
    }
}

void ScanWindow::Text12_GotFocus() {
    if (config_.gScanner == 1) {
        return;
    }
    auto answer = platform_.person.InputBox(kBrightnessPrompt, kBrightnessTitle, "0");
    // Letters, a cancelled box or a number out of range change nothing.
    auto number = answer ? vb::ParseNumber(*answer) : std::nullopt;
    if (!number || *number < 23.5 || *number > 256.5) {
        return;
    }
    std::int16_t brightness = vb::CInt(*number);
    if (brightness < 24 || brightness > 256) {
        return;
    }
    form_.Text12 = vb::Str(brightness);
    ProfileInputs inputs{form_.Text12,
                         form_.Gamma,
                         {form_.HScroll1[0], form_.HScroll1[1], form_.HScroll2, form_.VScroll1[0],
                          form_.VScroll1[1]}};
    std::string notWritten;
    auto note = [&notWritten](bool written, const std::string& file) {
        if (!written) {
            notWritten += (notWritten.empty() ? "" : ", ") + file;
        }
    };
    if (config_.gScanner == 2) {
        const std::string& windows = config_.gWinDir;
        for (const std::string& folder :
             {ScannerFiles::ScanUtilityFolder(config_.gOsName, windows), windows + "\\twain_32",
              windows + "\\twain_32\\scanromp"}) {
            choices_.gScannerFilesFolder = folder;
            note(scannerFiles_.Scandall3(folder, inputs), folder + "\\Scandall.fts");
        }
    }
    if (config_.gScanner == 4 && config_.gOsName != "Windows XP") {
        choices_.gScannerFilesFolder = scannerFiles_.DriverSettingsFile();
        note(scannerFiles_.scandall4(choices_.gScannerFilesFolder, inputs),
             choices_.gScannerFilesFolder);
    }
    // "Updated" only when it is true: a scanner left on its old brightness must be told.
    platform_.person.ShowMessage(notWritten.empty()
                                     ? std::string(kFilesUpdated)
                                     : std::string(kFilesNotUpdated) + notWritten + ".",
                                 "");
}

void ScanWindow::Restore_Click() {
    choices_.gChartEdited = false;
    choices_.gCalibrate = false;
    if (!config_.gCloseFile.empty() &&
        !platform_.files.WriteUnderExactName(config_.gCloseFile, "Done\r\n")) {
        // The module ends all the same; the operator knows the host was not told.
        platform_.person.ShowMessage(std::string(kCloseNotWritten) + config_.gCloseFile + ".", "");
    }
    fileWaits_.WaitSeconds(1);
    scanner_.RestoreFirstSource();
    handBack_.ReturnToHost();
    std::abort(); // not reached: the compiler does not follow [[noreturn]] through a virtual
}

} // namespace brook
