#pragma once

#include "session/ChartPlot.h"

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
class BrightnessBox;
class ChartSaving;
class ColourConversion;
class FileWaits;
class HostCycle;
class HostHandBack;
class ManualPadLine;
class PositionBars;
class ScannerSession;
class StripReading;
class Teststrips;

// The main scan window's handlers over its model Form1: the load step (which starts the test
// cycle unless calibration mode is on), CHECK BAR CODE, START TESTS, SCAN STRIP, White,
// Strips, RECALCULATE, SAVE CHANGES and CLOSE. The scroll bars, the brightness box and the
// manual pad line have classes of their own (Parts).
class ScanWindow {
public:
    // Below this screen height, customer-profile mode moves the buttons into a column.
    static constexpr int kCompactScreenTwips = 8800;
    static constexpr std::string_view kCloseNotWritten =
        "The host could not be told that the module closed: \"Done\" could not be written to ";
    static constexpr std::string_view kManualColourQuestion = "Manual color adjustment? ";

    // The window's controls with handlers of their own, each with only what it needs.
    struct Parts {
        PositionBars& bars;
        BrightnessBox& brightness;
        ManualPadLine& padLine;
    };

    ScanWindow(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
               Form1& form, Platform& platform, FileWaits& fileWaits, HostCycle& cycle,
               StripReading& reading, ColourConversion& conversion, Teststrips& approvedStrips,
               ApprovedStripsDisplay& approvedStripsDisplay, ScannerSession& scanner,
               ChartSaving& chartSaving, HostHandBack& handBack, Parts parts);

    // What a view shows: the model, and the start-up configuration it is sized by; the
    // controls with handlers of their own.
    Form1& Form() { return form_; }
    const StartUpConfig& Config() const { return config_; }
    PositionBars& Bars() { return bars_; }
    BrightnessBox& Brightness() { return brightness_; }
    ManualPadLine& PadLine() { return padLine_; }
    // Calibration mode: the operator works the window; only then is a chart plotted.
    bool Calibrating() const;
    // The calibration chart of a grid row (0..7) as the window's cells hold it now.
    ChartPlot PlotOfRow(int row) const;

    void Form_Load();
    void barcode1_Click();
    // START TESTS: the test cycle, when the bar code was accepted.
    void GoTest_Click();
    void NewScan_Click();
    void White_Click();
    void Strips1_Click();
    [[noreturn]] void Restore_Click();

    // RECALCULATE: the saved image read again, with the operator's colours when they say so.
    void Adjust0_Click();
    // The operator types into a chart cell (value or colour index of a point, by its index
    // 6r + h - 1): the first change of a chart shows SAVE CHANGES.
    void TypeChartCell(bool colourIndex, int cell, const std::string& text);

    // SAVE CHANGES: the edited charts into the catalogue.
    void Clear1_Click();

private:
    void ApplyCompactLayout();

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    Platform& platform_;
    FileWaits& fileWaits_;
    HostCycle& cycle_;
    StripReading& reading_;
    ColourConversion& conversion_;
    Teststrips& approvedStrips_;
    ApprovedStripsDisplay& approvedStripsDisplay_;
    ScannerSession& scanner_;
    ChartSaving& chartSaving_;
    HostHandBack& handBack_;
    PositionBars& bars_;
    BrightnessBox& brightness_;
    ManualPadLine& padLine_;
};

} // namespace brook
