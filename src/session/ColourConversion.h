#pragma once

#include "colour/ChartLookup.h"
#include "session/ConversionValues.h"

#include <array>
#include <string>

namespace brook {

struct Form1;
struct StartUpConfig;
struct OperatorChoices;
struct ReadingRecord;

// Turns the pad colours of the grid into test values (SIXWAY3): a colour index by each row's
// formula code, looked up in the row's six-point chart with interpolation, bounded by the
// chart, averaged with the first pass for two-pass scanners, rounded by test kind and shown;
// at the end of a reading the total/free chlorine rule and the results text.
class ColourConversion {
public:
    ColourConversion(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                     Form1& form);

    void SIXWAY3();

    const ConversionValues& Values() const { return values_; }
    // The window's load forgets the rows' formula codes.
    void ClearFormulaCodes() { values_.FormulaCode.fill(0); }

private:
    void ConvertRow(int row);
    void SetFormulaCode(int row);
    void ComputeColourIndex(int row);
    // The row's chart points into its chart cells, as the chart text holds them.
    void ShowChart(int row);
    // The row's value from its chart at colour index x, bounded by the chart's ends.
    void LookUp(int row, double x);
    void AverageWithFirstPass(int row, double x);
    void ShowResult(int row);
    void FinishReading();
    void ApplyChlorineRule();
    void BuildResultText();
    int RowsInUse() const;

    // A row's chart as read from its text, with the cell texts it shows: parsed again only
    // when the text changes (a strip set-up, a save), not on every reading.
    struct ParsedChart {
        bool parsed = false;
        std::string text;
        ChartPoints points{};
        std::array<std::string, 6> valueTexts;
        std::array<std::string, 6> colourTexts;
    };
    const ParsedChart& ChartOfRow(int row);

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    ConversionValues values_;
    std::array<ParsedChart, 8> charts_;
};

} // namespace brook
