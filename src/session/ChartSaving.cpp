/*
 * Stores the grid's edited calibration charts into the strip catalogue. SaveCalibration first
 * rebuilds every row's chart text from its cells, stopping at the first cell that does not fit;
 * then, in one catalogue edit, it writes the right strip's records chosen by the sanitizer code
 * and, when the strip phase shows a left strip was set up, that strip's record. WriteRightStrip
 * sets form_.LeftFirstRow from PADCOUNT, which WriteLeftStrip reads to find the left strip's first
 * chart row, so the right strip must be written first. The names stored make up form_.SaveReport.
 */
#include "session/ChartSaving.h"

#include "catalogue/CatalogueEdit.h"
#include "catalogue/CatalogueError.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "colour/ChartText.h"
#include "core/FileWaits.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <algorithm>

namespace brook {
namespace {

constexpr int kPointsPerChart = 6;
constexpr int kPauseMilliseconds = 100;

// Sanitizer codes 2 and 5 take the bromine record and fixed bromine values.
bool Bromine(std::int16_t sanitizer) {
    return sanitizer == 2 || sanitizer == 5;
}

} // namespace

std::string ChartSaving::SavedChartsReport(const std::vector<std::string>& written,
                                           bool leftMissed) const {
    // With written {"A", "B"} and no left miss the report reads "Charts saved for: A, B."
    std::string report = written.empty() ? "No charts were saved: no approved strip of this "
                                           "scanner's class carries a sanitizer code."
                                         : "Charts saved for: ";
    for (std::size_t i = 0; i < written.size(); ++i) {
        report += (i > 0 ? ", " : "") + written[i];
    }
    if (!written.empty()) {
        report += ".";
    }
    if (leftMissed) {
        report += " The left strip's chart was not saved: " + form_.LeftStripName +
                  " is no approved left strip of this scanner's class.";
    }
    return report;
}

ChartSaving::ChartSaving(const StartUpConfig& config, OperatorChoices& choices,
                         ReadingRecord& record, Form1& form, Platform& platform,
                         StripCatalogue& catalogue, FileWaits& fileWaits)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form)
    , platform_(platform)
    , catalogue_(catalogue)
    , fileWaits_(fileWaits) {}

void ChartSaving::Clear1_Click() {
    // gChartEdited is raised when a shown chart cell changes.
    if (choices_.gChartEdited) {
        SaveCalibration();
    }
    choices_.gChartEdited = false;
    form_.Clear1.visible = false;
}

bool ChartSaving::RebuildCharts() {
    int rows = std::min(form_.RightPadCount + form_.LeftPadCount, Form1::kRows);
    for (int row = 0; row < rows; ++row) {
        std::string& chart = form_.ChartText(row);
        chart.clear();
        for (int point = 1; point <= kPointsPerChart; ++point) {
            const std::string& valueCell = form_.ChartValue(row, point);
            const std::string& colourCell = form_.ChartColourIndex(row, point);
            const std::string& valueTemplate = form_.AdjustVal[static_cast<std::size_t>(row)];
            bool valueRight = ValueCellFits(valueTemplate, valueCell);
            bool colourRight = ColourCellFits(colourCell);
            // Rows before this one are already rebuilt, this row is left part-built, and later
            // rows keep their old text. The focus request carries whether the value cell fitted,
            // with the cell's number.
            if (!valueRight || !colourRight) {
                // The operator is taken to the cell to mend.
                form_.FocusRequest =
                    Form1::ChartCellRef{valueRight, static_cast<int>(Form1::ChartCell(row, point))};
                platform_.person.ShowMessage(kWrongLength, "");
                return false;
            }
            // A row's chart is its six point texts joined in point order.
            chart += ChartPointText(valueTemplate, valueCell, colourCell);
        }
    }
    return true;
}

void ChartSaving::WriteRightStrip(CatalogueEdit& edit, std::vector<std::string>& written) {
    RecordSet records = edit.Run(queries::RightChartQuery(config_.gScannerModel));
    if (records.IsEmpty()) {
        return;
    }
    // In STRIPID order: the second record for bromine, the last for biguanide, else the first.
    std::int16_t sanitizer = record_.gSanitizer;
    // Sanitizer 3 stays on the last record, code 1 on the first, and bromine codes move from the
    // first to the second below.
    records.MoveLast();
    if (sanitizer != 3) {
        records.MoveFirst();
    }
    for (;;) {
        if (Bromine(sanitizer)) {
            records.MoveNext();
        }
        records.Edit();
        if (Bromine(sanitizer)) {
            // This replaces row 1's chart text in the form itself, not only in the record.
            form_.ChartText(1) = WithFixedBromineValues(form_.ChartText(1));
        }
        // padloc k is written only when k is within PADCOUNT: with PADCOUNT 4, padloc1..4 take
        // rows 0..3 and padloc5 and 6 keep their stored charts.
        form_.LeftFirstRow = records.WholeNumber("PADCOUNT");
        records.SetText("padloc1", form_.ChartText(0));
        for (int pad = 2; pad <= kPointsPerChart; ++pad) {
            if (form_.LeftFirstRow > pad - 1) {
                records.SetText("padloc" + std::to_string(pad), form_.ChartText(pad - 1));
            }
        }
        records.Update();
        // Chlorine passes twice, so two strip names are added.
        written.push_back(records.Text("STRIP"));
        if (sanitizer != 1) {
            break;
        }
        // The chlorine charts go to the bromine strip's record as well.
        sanitizer = 2;
    }
}

bool ChartSaving::WriteLeftStrip(CatalogueEdit& edit) {
    RecordSet records = edit.Run(queries::LeftChartQuery(config_.gScannerModel));
    if (records.IsEmpty()) {
        return false;
    }
    // The query selects every approved left strip of the class; the chart belongs to the one
    // set up for this reading, not to whichever comes first (a Peroxide chart must not land
    // in the Borate strip's record).
    records.MoveFirst();
    // Strip names are matched without regard to case.
    while (!records.IsEOF() &&
           !vb::EqualsIgnoringCase(records.Text("STRIP"), form_.LeftStripName)) {
        records.MoveNext();
    }
    if (records.IsEOF()) {
        return false;
    }
    records.Edit();
    form_.PadCount = records.WholeNumber("PADCOUNT");
    // With LeftFirstRow 4, padloc1 takes row 4's chart and padloc2 row 5's when PADCOUNT is above
    // 1.
    int first = std::clamp<int>(form_.LeftFirstRow, 0, Form1::kRows - 1);
    records.SetText("padloc1", form_.ChartText(first));
    if (form_.PadCount > 1 && first + 1 < Form1::kRows) {
        records.SetText("padloc2", form_.ChartText(first + 1));
    }
    records.Update();
    return true;
}

void ChartSaving::SaveCalibration() {
    form_.SaveReport.clear();
    if (RebuildCharts()) {
        try {
            // Both strips' records are stored together: a failure half way stores none.
            CatalogueEdit edit = catalogue_.BeginEdit(config_.gStripDb);
            std::vector<std::string> written;
            WriteRightStrip(edit, written);
            // A strip phase above 1 means a left strip was set up; a missed left strip is
            // reported, not treated as a failure.
            bool leftSetUp = record_.gStripPhase > 1;
            bool leftWritten = leftSetUp && WriteLeftStrip(edit);
            edit.Commit();
            if (leftWritten) {
                written.push_back(form_.LeftStripName);
                // The pause follows only a stored left chart.
                fileWaits_.PumpAndSleep(kPauseMilliseconds);
            }
            form_.SaveReport = SavedChartsReport(written, leftSetUp && !leftWritten);
        } catch (const CatalogueError& error) {
            form_.SaveReport = "No charts were saved.";
            platform_.person.ShowMessage("The charts of " + record_.gStripName +
                                             " were not saved; the catalogue is unchanged. " +
                                             error.what(),
                                         "");
        }
    }
    // Reset whether the save ran, stopped at a bad cell or failed.
    record_.gStripPhase = 0;
}

} // namespace brook
