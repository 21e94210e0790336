/*
 * Converts each grid row's pad colour into a test value. SIXWAY3 labels the rows and then, row by
 * row, ConvertRow takes the formula code, the colour index, the shown chart, the chart lookup, an
 * optional average with the first pass, the rounding by test and the result cell. values_ carries
 * the working values between these steps and, for scanner model 2, keeps each row's first-pass
 * value until the second pass. charts_ caches each row's parsed chart by its text. FinishReading
 * then applies the total and free chlorine rule and builds ResultText.
 */
#include "session/ColourConversion.h"

#include "colour/ChartLookup.h"
#include "colour/FormulaCode.h"
#include "colour/TestRounding.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <algorithm>
#include <cmath>

namespace brook {

static_assert(ConversionValues::kRows == Form1::kRows, "a working value per grid row");

ColourConversion::ColourConversion(const StartUpConfig& config, OperatorChoices& choices,
                                   ReadingRecord& record, Form1& form)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form) {}

int ColourConversion::RowsInUse() const {
    return std::min(form_.RightPadCount + form_.LeftPadCount, Form1::kRows);
}

void ColourConversion::SetFormulaCode(int row) {
    // Formula holds three characters per row, counted from 1: row 0 reads characters 1 to 3, row 2
    // characters 7 to 9. An unknown triple leaves the row's earlier code in place.
    auto triple = vb::Mid(form_.Formula, static_cast<std::size_t>(3 * row + 1), 3);
    if (auto code = FormulaCodeFor(triple)) {
        values_.FormulaCode[static_cast<std::size_t>(row)] = *code;
    }
}

void ColourConversion::ComputeColourIndex(int row) {
    double r = vb::Val(form_.PadColour(row, Form1::Channel::Red));
    double g = vb::Val(form_.PadColour(row, Form1::Channel::Green));
    double b = vb::Val(form_.PadColour(row, Form1::Channel::Blue));
    // With more than five right pads, row 1's blue gains a tenth, rounded down: 200 becomes 220,
    // 45 becomes 49.
    if (form_.RightPadCount > 5 && row == 1) {
        b += std::floor(b * 0.1);
    }
    // One index is shared by all rows; when no index results, the value from before stays.
    if (auto index = ColourIndexFor(values_.FormulaCode[static_cast<std::size_t>(row)], r, g, b)) {
        values_.ColourIndex = *index;
    }
}

const ColourConversion::ParsedChart& ColourConversion::ChartOfRow(int row) {
    auto r = static_cast<std::size_t>(row);
    ParsedChart& chart = charts_[r];
    const std::string& text = form_.ChartText(row);
    // Parsed again only when the row's chart text has changed since the last parse.
    if (!chart.parsed || chart.text != text) {
        chart.text = text;
        for (std::size_t h = 0; h < chart.points.size(); ++h) {
            ChartPoint point = ReadChartPoint(text, static_cast<int>(h + 1));
            chart.points[h] = point;
            chart.valueTexts[h] = vb::CStr(point.value);
            // No zero before the point: 0.72 shows as ".72".
            chart.colourTexts[h] = vb::Format(point.colour, ".00");
        }
        chart.parsed = true;
    }
    return chart;
}

void ColourConversion::ShowChart(int row) {
    const ParsedChart& chart = ChartOfRow(row);
    for (int h = 1; h <= 6; ++h) {
        auto i = static_cast<std::size_t>(h - 1);
        // The call stands before the || so the colour cell is set even when the value cell already
        // changed.
        bool changed = form_.SetChartCell(form_.ChartValue(row, h), chart.valueTexts[i]);
        changed =
            form_.SetChartCell(form_.ChartColourIndex(row, h), chart.colourTexts[i]) || changed;
        if (changed && !choices_.gChartEdited) {
            choices_.gChartEdited = true;
            form_.Clear1.visible = true;
        }
    }
}

void ColourConversion::LookUp(int row, double x) {
    auto r = static_cast<std::size_t>(row);
    // The ends come from the row's top and bottom cells, not from the parsed chart.
    ChartEnds ends{vb::Val(form_.ChartTop[r]), vb::Val(form_.ChartBottom[r])};
    ChartLookup lookup = LookUpChart(ChartOfRow(row).points, x, ends, record_.gSanitizer == 5);
    values_.TestValue = lookup.value;
    values_.ChartBracket = static_cast<std::int16_t>(lookup.bracket);
    values_.PointValue = lookup.point.value;
    values_.PointColour = lookup.point.colour;
    // The next point's values change only when the lookup interpolated.
    if (lookup.interpolated) {
        values_.NextValue = lookup.next.value;
        values_.NextColour = lookup.next.colour;
    }
}

void ColourConversion::AverageWithFirstPass(int row, double x) {
    // First-pass 2.0 and second-pass 3.0 give 2.5; a colour index cell of 0.40 and x of 0.50 give
    // "0.45".
    values_.TestValue =
        (values_.FirstPassValue[static_cast<std::size_t>(row)] + values_.TestValue) / 2;
    std::string& cell = form_.ColourIndex(row);
    double mean = (vb::Val(cell) + x) / 2;
    cell = vb::Format(vb::Round(mean, 2), "0.00");
}

void ColourConversion::ShowResult(int row) {
    // A negative value is shown as 0.
    if (values_.TestValue < 0) {
        values_.TestValue = 0;
    }
    std::string text = vb::CStr(values_.TestValue);
    auto r = static_cast<std::size_t>(row);
    if (record_.gSecondPass || config_.gScannerModel != 2) {
        // Short texts are padded on the left to four characters: "1.5" becomes " 1.5", "12"
        // becomes "  12".
        if (!text.empty() && text.size() <= 3) {
            text.insert(0, 4 - text.size(), ' ');
        }
        form_.Results[r] = text;
    } else {
        // Model 2's first pass keeps the unrounded value for the second pass to average with.
        values_.FirstPassValue[r] = values_.TestValue;
        form_.Results[r] = text;
    }
}

void ColourConversion::ConvertRow(int row) {
    SetFormulaCode(row);
    ComputeColourIndex(row);
    double x = vb::Round(values_.ColourIndex, 2);
    // On the second pass the cell keeps the first pass's index until averaging updates it.
    if (!record_.gSecondPass) {
        form_.ColourIndex(row) = vb::CStr(x);
    }
    ShowChart(row);
    LookUp(row, x);
    bool twoPass = config_.gScannerModel == 2;
    // Averaging is skipped for a manually entered colour and when the tray is out.
    if (twoPass && record_.gSecondPass && !form_.ManualColor && !record_.gTrayOut) {
        AverageWithFirstPass(row, x);
    }
    // Model 2's first pass is not rounded by test.
    if (!twoPass || record_.gSecondPass) {
        auto r = static_cast<std::size_t>(row);
        values_.TestValue = RoundForTest(form_.TestName[r], values_.TestValue);
    }
    ShowResult(row);
}

void ColourConversion::ApplyChlorineRule() {
    int total = -1;
    int free = -1;
    for (int row = 0; row < RowsInUse(); ++row) {
        // Rows are found by their first two letters; when several match, the last row wins.
        std::string head = form_.TestName[static_cast<std::size_t>(row)].substr(0, 2);
        if (head == "To") {
            total = row;
        } else if (head == "Fr") {
            free = row;
        }
    }
    if (total < 0 || free < 0 || choices_.gCalibrate) {
        return;
    }
    auto& totalCell = form_.Results[static_cast<std::size_t>(total)];
    const auto& freeCell = form_.Results[static_cast<std::size_t>(free)];
    // A total below the free value is raised to it: total 1.0 and free 1.5 show 1.5 for both.
    if (vb::Val(totalCell) < vb::Val(freeCell)) {
        totalCell = freeCell;
    }
}

void ColourConversion::BuildResultText() {
    form_.ResultText.clear();
    for (int row = 0; row < RowsInUse(); ++row) {
        auto r = static_cast<std::size_t>(row);
        // Each row adds a line such as "Fr,1.5,R,G,B" ending in CR LF.
        form_.ResultText += form_.TestName[r].substr(0, 2) + "," + form_.Results[r] + "," +
                            form_.PadColour(row, Form1::Channel::Red) + "," +
                            form_.PadColour(row, Form1::Channel::Green) + "," +
                            form_.PadColour(row, Form1::Channel::Blue) + "\r\n";
    }
}

void ColourConversion::FinishReading() {
    ApplyChlorineRule();
    BuildResultText();
    if (!choices_.gCalibrate) {
        form_.Picture1.Clear();
    }
    choices_.gChartEdited = false;
    form_.Clear1.visible = false;
}

void ColourConversion::SIXWAY3() {
    for (int row = 0; row < RowsInUse(); ++row) {
        form_.Label3[static_cast<std::size_t>(row)] = form_.TestName[static_cast<std::size_t>(row)];
    }
    for (int row = 0; row < RowsInUse(); ++row) {
        ConvertRow(row);
    }
    // Reset after every pass, so a manual colour counts for one pass only.
    form_.ManualColor = false;
    // Outside calibration, model 2's first pass only clears the picture; the chlorine rule and
    // ResultText wait for the second pass.
    if (record_.gSecondPass || config_.gScannerModel != 2 || choices_.gCalibrate) {
        FinishReading();
    } else {
        form_.Picture1.Clear();
    }
}

} // namespace brook
