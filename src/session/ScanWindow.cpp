/*
 * Handles the main scan window's load step and buttons by delegating to the reading, test cycle,
 * chart saving and hand-back objects it holds by reference. Flags in OperatorChoices link these
 * handlers: gBarCodeOK gates the test cycle, gCalibrate selects calibration mode, and gChartEdited
 * records a chart edit until CLOSE clears it. Form_Load resets the grid and record, loads
 * positions and bar-code settings, and through barcode1_Click starts the test cycle unless
 * calibrating. Reading outcomes of kind NoStrip or CatalogueProblem go to HostHandBack.
 */
#include "session/ScanWindow.h"

#include "catalogue/ApprovedStripsDisplay.h"
#include "core/FileWaits.h"
#include "core/HostHandBack.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "scanner/ScannerSession.h"
#include "session/ChartSaving.h"
#include "session/ColourConversion.h"
#include "session/Form1.h"
#include "session/HostCycle.h"
#include "session/ManualPadLine.h"
#include "session/PositionBars.h"
#include "session/ReadingRecord.h"
#include "session/StripReading.h"
#include "vb/VbError.h"

#include <cstdlib>

namespace brook {

ScanWindow::ScanWindow(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                       Form1& form, Platform& platform, FileWaits& fileWaits, HostCycle& cycle,
                       StripReading& reading, ColourConversion& conversion,
                       Teststrips& approvedStrips, ApprovedStripsDisplay& approvedStripsDisplay,
                       ScannerSession& scanner, ChartSaving& chartSaving, HostHandBack& handBack,
                       Parts parts)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form)
    , platform_(platform)
    , fileWaits_(fileWaits)
    , cycle_(cycle)
    , reading_(reading)
    , conversion_(conversion)
    , approvedStrips_(approvedStrips)
    , approvedStripsDisplay_(approvedStripsDisplay)
    , scanner_(scanner)
    , chartSaving_(chartSaving)
    , handBack_(handBack)
    , bars_(parts.bars)
    , brightness_(parts.brightness)
    , padLine_(parts.padLine) {}

// Grid colours, swatches, test names, formula codes and the strip name are reset before
// barcode1_Click runs, so a test cycle started from there sees an empty grid.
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
    // A sanitizer code of 0 becomes 1; any other code is kept as it is.
    if (choices_.gSanitizer == 0) {
        choices_.gSanitizer = 1;
    }
    form_.TestName.fill("");
    conversion_.ClearFormulaCodes();
    record_.gStripName = ReadingRecord::kInitialStripName;
    bars_.LoadPositions(config_.gDPI, platform_.person);
    form_.Text12 = choices_.gBright;
    form_.Gamma = choices_.gGamma;
    padLine_.ShowLastScan();
    bars_.EchoScrollBars();
    padLine_.LoadLegacySwitch();
    barcode1_Click();
    // The flags are read after barcode1_Click returns, so they hold whatever the cycle started
    // there left in them.
    if (!choices_.gCalibrate && choices_.gBarCodeOK) {
        // The cycle returned through its error path: the tests start once more.
        cycle_.GoTest_Click();
    }
    form_.Restore.visible = true;
    bars_.LoadBlackAdjustment();
}

void ScanWindow::ApplyCompactLayout() {
    form_.Label3.fill("");
    // The button column's x position depends on resolution: 370 at 120 dpi and 280 at 96 dpi. Any
    // other resolution keeps the current layout, though Label3 has already been cleared.
    int left = config_.gDPI == 120 ? 370 : config_.gDPI == 96 ? 280 : -1;
    if (left < 0) {
        return;
    }
    struct Place {
        Control* button;
        int top;
        const char* fontName;
    };
    // Six buttons are stacked 70 apart, with tops from 70 to 420, and each is sized 140 by 51.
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

// gBarCodeOK stays false while the settings load and the layout changes. It becomes true before
// the test cycle, which starts here only outside calibration mode.
void ScanWindow::barcode1_Click() {
    choices_.gBarCodeOK = false;
    std::int32_t screenHeight = platform_.screen.HeightTwips();
    bars_.LoadBarCodeSettings();
    // Both conditions are needed: a screen shorter than 8800 twips and customer-profile mode. For
    // example, a 7680-twip screen outside that mode keeps the normal layout.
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

// The outcome of ScanStrip is handled three ways. A VbError thrown inside is shown and ends the
// step, ImageNotArrived is shown as file error 53, and NoStrip or CatalogueProblem hand control
// back to the host. The operator has already been told of any other failure.
void ScanWindow::NewScan_Click() {
    ReadingOutcome outcome;
    try {
        outcome = reading_.ScanStrip(choices_.gSanitizer);
    } catch (const vb::VbError& error) {
        // A fault inside the reading (a number beyond range) ends the step with its error.
        platform_.person.ShowMessage(error.Said(), "");
        return;
    }
    if (outcome.kind == ReadingOutcome::Kind::ImageNotArrived) {
        // The scan the operator stopped waiting for is the step's file error 53.
        platform_.person.ShowMessage(vb::VbError::FileNotFound().Said(), "");
        return;
    }
    if (outcome.NeedsHandBack()) {
        handBack_.GiveUp(outcome.message);
    }
}

void ScanWindow::White_Click() {
    // WhiteScan marks only the scan made through this NewScan_Click and is cleared once that call
    // returns.
    form_.WhiteScan = true;
    NewScan_Click();
    form_.WhiteScan = false;
}

void ScanWindow::Strips1_Click() {
    // gBarCodeOK is false only while the approved strips are shown.
    choices_.gBarCodeOK = false;
    approvedStripsDisplay_.ShowApprovedStrips(approvedStrips_);
    choices_.gBarCodeOK = true;
}

// The right strip's X position is taken from the first horizontal bar. Calibration mode is turned
// on and gSecondPass is cleared before the saved image is evaluated again.
void ScanWindow::Adjust0_Click() {
    form_.RightStripX = form_.HScroll1[0];
    choices_.gCalibrate = true;
    // ManualColor is cleared first so that a No answer leaves it false, whatever an earlier
    // RECALCULATE set.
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

bool ScanWindow::Calibrating() const {
    return choices_.gCalibrate;
}

ChartPlot ScanWindow::PlotOfRow(int row) const {
    return PlotChart(form_, record_, conversion_.Values(), row);
}

void ScanWindow::TypeChartCell(bool colourIndex, int cell, const std::string& text) {
    // A colour index goes to Percent and a value to Text2; an index outside the chosen array is
    // ignored.
    auto& cells = colourIndex ? form_.Percent : form_.Text2;
    if (cell < 0 || cell >= static_cast<int>(cells.size())) {
        return;
    }
    // SAVE CHANGES appears on the first cell that SetChartCell reports as changed. Later edits
    // leave it as it is until CLOSE clears gChartEdited.
    if (form_.SetChartCell(cells[static_cast<std::size_t>(cell)], text) && !choices_.gChartEdited) {
        choices_.gChartEdited = true;
        form_.Clear1.visible = true;
    }
}

void ScanWindow::Restore_Click() {
    choices_.gChartEdited = false;
    choices_.gCalibrate = false;
    // An empty gCloseFile skips the write. Either way the window waits one second, restores the
    // scanner's first source and returns to the host.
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
