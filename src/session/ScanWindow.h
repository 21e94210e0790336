#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
struct OperatorChoices;
struct ReadingRecord;
class ApprovedStripsDisplay;
class ChartSaving;
class ColourConversion;
class FileWaits;
class HostCycle;
class HostHandBack;
class ScannerFiles;
class ScannerSession;
class SettingsStore;
class StripReading;
class Teststrips;

// The main scan window's handlers over its model Form1: the load step (which starts the test
// cycle unless calibration mode is on), CHECK BAR CODE, SCAN STRIP, White, Strips, CLOSE and
// the scroll bars.
class ScanWindow {
public:
    // Below this screen height, customer-profile mode moves the buttons into a column.
    static constexpr int kCompactScreenTwips = 8800;
    static constexpr std::string_view kBrightnessPrompt = "Enter New Brightness Number.";
    static constexpr std::string_view kBrightnessTitle =
        "Adjust Brightness - Zero equals No Change";
    static constexpr std::string_view kFilesUpdated = "Scanner Control Files are Updated.";
    static constexpr std::string_view kFilesNotUpdated =
        "Scanner Control Files are NOT all updated; these could not be written: ";
    static constexpr std::string_view kCloseNotWritten =
        "The host could not be told that the module closed: \"Done\" could not be written to ";

    ScanWindow(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
               Form1& form, Platform& platform, SettingsStore& settings, FileWaits& fileWaits,
               HostCycle& cycle, StripReading& reading, ColourConversion& conversion,
               Teststrips& approvedStrips, ApprovedStripsDisplay& approvedStripsDisplay,
               ScannerSession& scanner, ScannerFiles& scannerFiles, ChartSaving& chartSaving,
               HostHandBack& handBack);

    // What a view shows: the model, and the start-up configuration it is sized by.
    Form1& Form() { return form_; }
    const StartUpConfig& Config() const { return config_; }

    void Form_Load();
    void barcode1_Click();
    // START TESTS: the test cycle, when the bar code was accepted.
    void GoTest_Click();
    void NewScan_Click();
    void White_Click();
    void Strips1_Click();
    [[noreturn]] void Restore_Click();
    // The legacy pad-find check box: off, the white search starts at the manual pad line.
    void LegacyPad_Click(bool checked);
    // Manual Pad Set: a scan, then the operator clicks the top edge of the topmost pad.
    void ManualPadButton_Click();
    // A mouse press on the picture at (x, y) in image pixels; button 1 is the left one.
    void Picture1_MouseDown(int button, int shift, double x, double y);
    static constexpr std::string_view kManualPadInstruction =
        "Close this message box and position the mouse over the top edge of the topmost pad then "
        "left click to set pad location";

    // RECALCULATE: the saved image read again, with the operator's colours when they say so.
    void Adjust0_Click();
    // The operator types into a chart cell (value or colour index of a point, by its index
    // 6r + h - 1): the first change of a chart shows SAVE CHANGES.
    void TypeChartCell(bool colourIndex, int cell, const std::string& text);
    static constexpr std::string_view kManualColourQuestion = "Manual color adjustment? ";

    // SAVE CHANGES: the edited charts into the catalogue.
    void Clear1_Click();

    // The brightness box gets the focus: a new brightness (24..256; anything else changes
    // nothing) is written into the scanner's profiles with the gamma and pad positions.
    void Text12_GotFocus();

    // Setting a scroll bar runs its change handler when the value differs, as moving it would.
    void SetVScroll2(std::int16_t value);
    void SetVScroll3(std::int16_t value);
    void VScroll2_Change();
    void VScroll3_Change();
    // The position bars: the value kept in range, stored at once and echoed beside the bar.
    void SetHScroll1(int index, std::int16_t value);
    void SetHScroll2(std::int16_t value);
    void SetVScroll1(int index, std::int16_t value);
    void HScroll1_Change(int index);
    void HScroll2_Change();
    void VScroll1_Change(int index);

private:
    void ApplyCompactLayout();
    void LoadImageIfThere();
    void EchoScrollBars();

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    Platform& platform_;
    SettingsStore& settings_;
    FileWaits& fileWaits_;
    HostCycle& cycle_;
    StripReading& reading_;
    ColourConversion& conversion_;
    Teststrips& approvedStrips_;
    ApprovedStripsDisplay& approvedStripsDisplay_;
    ScannerSession& scanner_;
    ScannerFiles& scannerFiles_;
    ChartSaving& chartSaving_;
    HostHandBack& handBack_;
};

} // namespace brook
