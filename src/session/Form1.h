#pragma once

#include "core/Control.h"
#include "core/PictureBox.h"
#include "session/PadTops.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace brook {

// The main scan window's model: the session record of one or two strips under test and the
// results grid, kept as the texts the window shows. The steps of a reading (strip set-up, pad
// locator, colour sampler, conversion) read and write it, so what the operator types into a
// cell is what the next step uses; their own working values stay with them. A Qt view only
// shows it.
struct Form1 {
    static constexpr int kRows = 8;

    std::string Caption = "Brook Scanner 10.6 July 2023";
    std::string Label1 = "Please do NOT use the keyboard or mouse while SCANNING!  ";

    // Strip set-up.
    std::int16_t RightPadCount = 0;
    std::int16_t LeftPadCount = 0;
    std::int16_t PadCount = 0;
    std::int16_t LeftFirstRow = 0;
    std::array<std::string, 13> TestName{};
    std::string Formula;
    std::array<std::string, 13> AdjustVal{};
    std::array<std::string, kRows> ChartTop{};
    std::array<std::string, kRows> ChartBottom{};
    std::string StripName;
    // The left strip set up for this reading; empty without one.
    std::string LeftStripName;

    // Position settings, echoed by their scroll bars.
    std::int16_t RightStripX = 0;   // "LR", HScroll1(0)
    std::int16_t LeftStripX = 0;    // "LR2", HScroll1(1)
    std::int16_t AltStripX = 0;     // "LR3", HScroll2
    std::int16_t PadFocus = 0;      // "UD", VScroll1(0)
    std::int16_t PadTargetSize = 0; // "UD2", VScroll1(1)
    std::array<std::int16_t, 2> HScroll1{};
    std::int16_t HScroll2 = 0;
    std::array<std::int16_t, 2> VScroll1{};
    std::string Text13 = "100"; // black adjustment

    // Pad location: where each pad's top was found (shown in Text5), and the scan column of
    // the strip being processed, which the colour sampler reads from too.
    PadTops PadTop{};
    std::int16_t ScanX = 0;
    std::int16_t StripXOffset = 0;

    // Mode flags.
    bool WhiteScan = false;
    bool ManualPadArmed = false;
    bool ManualColor = false;

    // Texts.
    std::string ResultText;
    // What the last SAVE CHANGES wrote, shown in a line of the window.
    std::string SaveReport;
    std::string GoScanLine;

    // The results grid and the window's other cells.
    std::array<std::string, kRows> Results{};
    std::array<std::string, 14> Pdloc{};          // colour index of row r in element r + 6
    std::array<std::string, 6 * kRows> Text2{};   // chart values, point h of row r at 6r + h - 1
    std::array<std::string, 6 * kRows> Percent{}; // chart colour indexes, same layout
    std::array<std::string, 44> Text1{};          // red, green, blue of row r at 3r .. 3r + 2
    std::array<std::int32_t, kRows> Swatch{};     // background of Text1(36 + r)
    std::array<std::string, kRows> Label3{};
    std::array<std::string, kRows> Text5{};  // pad positions found
    std::array<std::string, kRows> Padloc{}; // hidden chart texts
    std::string Label4;
    std::string Label5;
    std::string Text6;
    std::string Text9 = "Red";
    std::string Text10 = "Grn";
    std::string Text11 = "Blu";
    std::array<std::string, 2> Text3{}; // echoes of HScroll1(0), HScroll1(1)
    std::array<std::string, 2> Text4{}; // echoes of VScroll1(0), VScroll1(1)
    std::string Text8;                  // echo of HScroll2
    std::string Text12 = "B";           // scanner brightness
    std::string Gamma = "G";
    // Bar code settings: "BC" on VScroll2, "BC1" on VScroll3, echoed in Text7.
    std::int16_t VScroll2 = 5;
    std::int16_t VScroll3 = 190;
    std::string Text7;
    bool LegacyPad = true; // the legacy pad-find check box
    bool Visible = false;  // hidden while the test cycle runs
    Control barcode1{.caption = "CHECK BAR CODE"};
    Control NewScan{.caption = "SCAN STRIP"};
    Control GoTest{.caption = "START TESTS"};
    Control Adjust0{.caption = "RECALCULATE"};
    Control Clear1{.caption = "SAVE CHANGES", .visible = false};
    Control Restore{.caption = "CLOSE", .visible = false};
    Control ManualPadButton{.caption = "Manual Pad Set"};
    int Picture1Left = 480;
    int Picture1Width = 3372;
    PictureBox Picture1 = PictureBox::ForScreen(96);

    // A chart cell the window gives the focus to at its next refresh (a faulty one, say).
    struct ChartCellRef {
        bool colourIndex = false;
        int index = 0;
    };
    std::optional<ChartCellRef> FocusRequest;

    Form1();
    // Sets a chart cell; true when its text changed (the caller marks the charts edited).
    bool SetChartCell(std::string& cell, const std::string& text);

    // The grid by meaning. The control arrays above are the storage, under the names the
    // window has; the steps read and write through these. Rows count from 0, chart points
    // from 1 to 6, channels 0 red, 1 green, 2 blue.
    enum class Channel { Red = 0, Green = 1, Blue = 2 };
    std::string& PadColour(int row, Channel channel) {
        return Text1.at(PadColourCell(row, channel));
    }
    const std::string& PadColour(int row, Channel channel) const {
        return Text1.at(PadColourCell(row, channel));
    }
    std::string& ChartValue(int row, int point) { return Text2.at(ChartCell(row, point)); }
    std::string& ChartColourIndex(int row, int point) { return Percent.at(ChartCell(row, point)); }
    const std::string& ChartValue(int row, int point) const {
        return Text2.at(ChartCell(row, point));
    }
    const std::string& ChartColourIndex(int row, int point) const {
        return Percent.at(ChartCell(row, point));
    }
    // The pad's colour index as sampled (or averaged over the passes).
    std::string& ColourIndex(int row) { return Pdloc.at(static_cast<std::size_t>(row + 6)); }
    const std::string& ColourIndex(int row) const {
        return Pdloc.at(static_cast<std::size_t>(row + 6));
    }
    // The chart text of a row as the catalogue stores it: six points of value and colour.
    std::string& ChartText(int row) { return Padloc.at(static_cast<std::size_t>(row)); }
    // The colour swatch's own cell under a row's colour (Text1(36 + r)).
    std::string& SwatchCell(int row) { return Text1.at(static_cast<std::size_t>(36 + row)); }
    std::string& BlackAdjustment() { return Text13; }
    const std::string& BlackAdjustment() const { return Text13; }

    static std::size_t PadColourCell(int row, Channel channel) {
        return static_cast<std::size_t>(3 * row + static_cast<int>(channel));
    }
    // The index of a chart point's cell in Text2 and Percent.
    static std::size_t ChartCell(int row, int point) {
        return static_cast<std::size_t>(6 * row + point - 1);
    }
};

} // namespace brook
