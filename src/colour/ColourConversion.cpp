/*
 * Turns each pad row's red, green and blue cells into a shown test result. SIXWAY3 sends every row
 * in use through ConvertRow, which works out the formula code and a colour index rounded to
 * hundredths, looks the index up in the chart or interpolates, applies the lower bound, averages,
 * rounds by test and displays the result. The steps pass working values to each other through
 * Form1 fields such as TestValue, ChartBracket and PointColour, so their order matters. With
 * scanner model 2 a reading takes two passes, and only the second averages, rounds and finishes.
 */
#include "colour/ColourConversion.h"

#include "app/ProgramState.h"
#include "colour/TestRounding.h"
#include "session/Form1.h"
#include "vb/VbNumber.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brook {
namespace {

struct FormulaEntry {
    std::string_view triple;
    std::int16_t code;
};

// Text that matches no entry leaves the row's formula code as it was.
constexpr std::array<FormulaEntry, 10> kFormulaCodes = {{{"G U", 1},
                                                         {"R D", 2},
                                                         {"GRU", 3},
                                                         {"G D", 4},
                                                         {"R U", 5},
                                                         {"GRD", 6},
                                                         {"RBU", 7},
                                                         {"RBD", 8},
                                                         {"GBU", 9},
                                                         {"GBD", 0}}};

std::string Mid(const std::string& text, std::size_t start, std::size_t length) {
    // Positions count from 1; a start of 0, or one past the end, gives an empty string.
    return start - 1 < text.size() ? text.substr(start - 1, length) : std::string();
}

} // namespace

ColourConversion::ColourConversion(ProgramState& state, Form1& form)
    : state_(state)
    , form_(form) {}

int ColourConversion::RowsInUse() const {
    return std::min(form_.RightPadCount + form_.LeftPadCount, Form1::kRows);
}

void ColourConversion::SetFormulaCode(int row) {
    // Row 0 reads characters 1 to 3 of the formula text, and row 1 reads characters 4 to 6.
    std::string triple = Mid(form_.Formula, static_cast<std::size_t>(3 * row + 1), 3);
    for (const auto& entry : kFormulaCodes) {
        if (triple == entry.triple) {
            form_.FormulaCode[static_cast<std::size_t>(row)] = entry.code;
            return;
        }
    }
}

void ColourConversion::ComputeColourIndex(int row) {
    double r = vb::Val(form_.Text1[static_cast<std::size_t>(3 * row)]);
    double g = vb::Val(form_.Text1[static_cast<std::size_t>(3 * row + 1)]);
    double b = vb::Val(form_.Text1[static_cast<std::size_t>(3 * row + 2)]);
    // With more than five right pads, row 1's blue is raised by a tenth, rounded down: 200 becomes
    // 220.
    if (form_.RightPadCount > 5 && row == 1) {
        b += std::floor(b * 0.1);
    }
    // ColourIndex is one field for every row, so a code without a formula keeps the previous row's
    // index. Code 1 with green 102 gives 1 - 102/255 = 0.6.
    switch (form_.FormulaCode[static_cast<std::size_t>(row)]) {
    case 1:
        form_.ColourIndex = 1 - g / 255;
        break;
    case 2:
        form_.ColourIndex = r / 255;
        break;
    case 3:
        form_.ColourIndex = 1 - ((g + r) / 2) / 255;
        break;
    case 4:
        form_.ColourIndex = g / 255;
        break;
    case 5:
        form_.ColourIndex = 1 - r / 255;
        break;
    case 6:
        form_.ColourIndex = ((g + r) / 2) / 255;
        break;
    case 7:
        form_.ColourIndex = 1 - ((r + b) / 2) / 255;
        break;
    case 8:
        form_.ColourIndex = ((r + b) / 2) / 255;
        break;
    default:
        break; // green with blue has no formula: the previous index stays
    }
}

void ColourConversion::ReadChart(int row, double x) {
    const std::string& chart = form_.Padloc[static_cast<std::size_t>(row)];
    for (int h = 1; h <= 6; ++h) {
        form_.PointValue = vb::Val(Mid(chart, static_cast<std::size_t>(7 * h - 6), 4));
        form_.PointColour = vb::Val(Mid(chart, static_cast<std::size_t>(7 * h - 2), 3));
        auto cell = static_cast<std::size_t>(6 * row + h - 1);
        bool changed = form_.SetChartCell(form_.Text2[cell], vb::CStr(form_.PointValue));
        // The second call is placed first in the expression so that it runs even when the first
        // call already reported a change.
        changed = form_.SetChartCell(form_.Percent[cell], vb::Format(form_.PointColour, ".00")) ||
                  changed;
        if (changed && !state_.gChartEdited) {
            state_.gChartEdited = true;
            form_.Clear1Visible = true;
        }
        // An exact colour match gives the point's value. Otherwise ChartBracket ends at the last
        // point whose colour is above x, so the next point's colour is at or below x.
        if (x == form_.PointColour) {
            form_.TestValue = form_.PointValue;
        } else if (x < form_.PointColour) {
            form_.ChartBracket = static_cast<std::int16_t>(h);
        }
    }
}

void ColourConversion::Interpolate(int row, double x) {
    if (form_.ChartBracket == 0) {
        form_.TestValue = vb::Val(form_.ChartTop[static_cast<std::size_t>(row)]);
        return;
    }
    // Bracket 6 means x is below every colour; TestValue stays -1, and ApplyLowerBound replaces it
    // with the bottom value.
    if (form_.ChartBracket > 5) {
        return;
    }
    auto cell = static_cast<std::size_t>(6 * row + form_.ChartBracket - 1);
    form_.PointValue = vb::Val(form_.Text2[cell]);
    form_.PointColour = vb::Val(form_.Percent[cell]);
    form_.NextValue = vb::Val(form_.Text2[cell + 1]);
    form_.NextColour = vb::Val(form_.Percent[cell + 1]);
    // The next colour is at or below x and x is below the point's colour, so t lies in (0, 1].
    // Colours .70 and .50 with x .60 give t 0.5.
    double t = (form_.PointColour - x) / (form_.PointColour - form_.NextColour);
    t = std::floor(t * 100) * 0.01;
    form_.TestValue = form_.PointValue - (form_.PointValue - form_.NextValue) * t;
}

void ColourConversion::ApplyLowerBound(int row, double x) {
    double bottom = vb::Val(form_.ChartBottom[static_cast<std::size_t>(row)]);
    if (form_.TestValue < 0) {
        form_.TestValue = bottom;
    }
    // A value below the bottom, and any value at index 0, is replaced by the bottom.
    if (bottom > form_.TestValue || x == 0) {
        form_.TestValue = bottom;
        // Sanitizer 5 scales the bottom by x over PointColour. That is the bracketing point's
        // colour when Interpolate used its formula, and point 6's otherwise: bottom 1.0, x .20 and
        // PointColour .40 give 0.5.
        if (state_.gSanitizer == 5) {
            // A chart point at colour 0 gives nothing to scale by; the value is then 0.
            form_.TestValue = form_.PointColour == 0 ? 0 : x / form_.PointColour * form_.TestValue;
        }
    }
}

void ColourConversion::AverageWithFirstPass(int row, double x) {
    form_.TestValue = (form_.FirstPassValue[static_cast<std::size_t>(row)] + form_.TestValue) / 2;
    // Holds the first pass's index, which ConvertRow writes only then; it becomes the mean of both
    // passes in "0.00" form, so .60 and .64 give "0.62".
    std::string& cell = form_.Pdloc[static_cast<std::size_t>(row + 6)];
    double mean = (vb::Val(cell) + x) / 2;
    cell = vb::CStr(mean);
    double rounded = vb::Round(mean, 2);
    cell = vb::CStr(rounded);
    cell = vb::Format(rounded, "0.00");
}

void ColourConversion::RoundByTest(int row) {
    form_.TestValue = RoundForTest(form_.TestName[static_cast<std::size_t>(row)], form_.TestValue);
}

void ColourConversion::ShowResult(int row) {
    if (form_.TestValue < 0) {
        form_.TestValue = 0;
    }
    std::string text = vb::CStr(form_.TestValue);
    auto r = static_cast<std::size_t>(row);
    if (state_.gSecondPass || state_.gScannerModel != 2) {
        // A final result of one to three characters is padded on the left to four, so "7" becomes
        // "   7".
        if (text.size() >= 1 && text.size() <= 3) {
            text.insert(0, 4 - text.size(), ' ');
        }
        form_.Results[r] = text;
    } else {
        form_.FirstPassValue[r] = form_.TestValue;
        form_.Results[r] = text;
    }
}

void ColourConversion::ConvertRow(int row) {
    SetFormulaCode(row);
    ComputeColourIndex(row);
    double x = vb::Round(form_.ColourIndex, 2);
    if (!state_.gSecondPass) {
        form_.Pdloc[static_cast<std::size_t>(row + 6)] = vb::CStr(x);
    }
    // -1 means not found yet: ReadChart replaces it on an exact colour match, and Interpolate runs
    // only while it stays negative. An index of 0 starts at 0 instead.
    form_.TestValue = x == 0 ? 0 : -1;
    form_.ChartBracket = 0;
    ReadChart(row, x);
    if (form_.TestValue < 0) {
        Interpolate(row, x);
    }
    ApplyLowerBound(row, x);
    bool twoPass = state_.gScannerModel == 2;
    if (twoPass && state_.gSecondPass && !form_.ManualColor && !state_.gTrayOut) {
        AverageWithFirstPass(row, x);
    }
    // Rounding waits for the second pass of a two-pass reading.
    if (!twoPass || state_.gSecondPass) {
        RoundByTest(row);
    }
    ShowResult(row);
}

void ColourConversion::ApplyChlorineRule() {
    // The last rows whose test names start with "To" and "Fr" are taken as total and free
    // chlorine.
    int total = -1;
    int free = -1;
    for (int row = 0; row < RowsInUse(); ++row) {
        std::string head = form_.TestName[static_cast<std::size_t>(row)].substr(0, 2);
        if (head == "To") {
            total = row;
        } else if (head == "Fr") {
            free = row;
        }
    }
    if (total < 0 || free < 0 || state_.gCalibrate) {
        return;
    }
    auto& totalCell = form_.Results[static_cast<std::size_t>(total)];
    const auto& freeCell = form_.Results[static_cast<std::size_t>(free)];
    if (vb::Val(totalCell) < vb::Val(freeCell)) {
        totalCell = freeCell;
    }
}

void ColourConversion::BuildResultText() {
    form_.ResultText.clear();
    for (int row = 0; row < RowsInUse(); ++row) {
        auto r = static_cast<std::size_t>(row);
        form_.ResultText += form_.TestName[r].substr(0, 2) + "," + form_.Results[r] + "," +
                            form_.Text1[3 * r] + "," + form_.Text1[3 * r + 1] + "," +
                            form_.Text1[3 * r + 2] + "\r\n";
    }
}

void ColourConversion::FinishReading() {
    // The chlorine rule runs first so that the result text carries the corrected total.
    ApplyChlorineRule();
    BuildResultText();
    if (!state_.gCalibrate) {
        form_.Picture1.Clear();
    }
    state_.gChartEdited = false;
    form_.Clear1Visible = false;
}

void ColourConversion::SIXWAY3() {
    for (int row = 0; row < RowsInUse(); ++row) {
        form_.Label3[static_cast<std::size_t>(row)] = form_.TestName[static_cast<std::size_t>(row)];
    }
    for (int row = 0; row < RowsInUse(); ++row) {
        ConvertRow(row);
    }
    form_.ManualColor = false;
    // Single-pass readings, second passes and calibration finish the reading; the first pass of a
    // two-pass reading only clears the picture.
    if (state_.gSecondPass || state_.gScannerModel != 2 || state_.gCalibrate) {
        FinishReading();
    } else {
        form_.Picture1.Clear();
    }
}

} // namespace brook
