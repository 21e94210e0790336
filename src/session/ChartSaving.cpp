#include "session/ChartSaving.h"

#include "catalogue/CatalogueEdit.h"
#include "catalogue/CatalogueError.h"
#include "catalogue/CurrentRecords.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "colour/ChartText.h"
#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "session/Form1.h"

#include <algorithm>

namespace brook {
namespace {

constexpr int kPointsPerChart = 6;
constexpr int kPauseMilliseconds = 100;

bool Bromine(std::int16_t sanitizer) {
    return sanitizer == 2 || sanitizer == 5;
}

} // namespace

ChartSaving::ChartSaving(ProgramState& state, Form1& form, Platform& platform,
                         CurrentRecords& records, StripCatalogue& catalogue, Helpers& helpers)
    : state_(state)
    , form_(form)
    , platform_(platform)
    , records_(records)
    , catalogue_(catalogue)
    , helpers_(helpers) {}

void ChartSaving::Clear1_Click() {
    if (state_.gChartEdited) {
        SaveCalibration();
    }
    state_.gChartEdited = false;
    form_.Clear1.visible = false;
}

bool ChartSaving::RebuildCharts() {
    int rows = std::min(form_.RightPadCount + form_.LeftPadCount, Form1::kRows);
    std::size_t cell = 0; // runs on over the rows
    for (int row = 0; row < rows; ++row) {
        auto r = static_cast<std::size_t>(row);
        form_.Padloc[r].clear();
        for (int point = 0; point < kPointsPerChart; ++point, ++cell) {
            std::string text =
                ChartPointText(form_.AdjustVal[r], form_.Text2[cell], form_.Percent[cell]);
            if (text.size() != 7) {
                platform_.person.ShowMessage(kWrongLength, "");
                return false;
            }
            form_.Padloc[r] += text;
        }
    }
    return true;
}

void ChartSaving::WriteRightStrip(CatalogueEdit& edit, std::int16_t rememberedSanitizer) {
    records_.gStripQuery = queries::RightChartQuery(state_.gScannerModel);
    records_.gStripRecords = edit.Run(records_.gStripQuery);
    RecordSet& records = records_.gStripRecords;
    if (records.IsEmpty()) {
        return;
    }
    // In STRIPID order: the second record for bromine, the last for biguanide, else the first.
    records.MoveLast();
    if (state_.gSanitizer != 3) {
        records.MoveFirst();
    }
    for (;;) {
        if (Bromine(state_.gSanitizer)) {
            records.MoveNext();
        }
        records.Edit();
        if (Bromine(state_.gSanitizer)) {
            form_.Padloc[1] = WithFixedBromineValues(form_.Padloc[1]);
        }
        form_.LeftFirstRow = records.WholeNumber("PADCOUNT");
        records.SetText("padloc1", form_.Padloc[0]);
        for (int pad = 2; pad <= kPointsPerChart; ++pad) {
            if (form_.LeftFirstRow > pad - 1) {
                records.SetText("padloc" + std::to_string(pad),
                                form_.Padloc[static_cast<std::size_t>(pad - 1)]);
            }
        }
        records.Update();
        if (state_.gSanitizer != 1) {
            break;
        }
        // The chlorine charts go to the bromine strip's record as well.
        state_.gSanitizer = 2;
    }
    if (rememberedSanitizer == 1) {
        records.MoveFirst();
        state_.gSanitizer = 1;
    }
}

bool ChartSaving::WriteLeftStrip(CatalogueEdit& edit) {
    records_.gStripQuery = queries::LeftChartQuery(state_.gScannerModel);
    records_.gStripRecords = edit.Run(records_.gStripQuery);
    RecordSet& records = records_.gStripRecords;
    if (records.IsEmpty()) {
        return false;
    }
    records.MoveFirst();
    records.Edit();
    form_.PadCount = records.WholeNumber("PADCOUNT");
    auto first = static_cast<std::size_t>(std::clamp<int>(form_.LeftFirstRow, 0, Form1::kRows - 1));
    records.SetText("padloc1", form_.Padloc[first]);
    if (form_.PadCount > 1 && first + 1 < form_.Padloc.size()) {
        records.SetText("padloc2", form_.Padloc[first + 1]);
    }
    records.Update();
    records.MakeLastModifiedCurrent();
    return true;
}

void ChartSaving::SaveCalibration() {
    std::int16_t remembered = state_.gSanitizer;
    if (RebuildCharts()) {
        try {
            // Both strips' records are stored together: a failure half way stores none.
            CatalogueEdit edit = catalogue_.BeginEdit(state_.gStripDb);
            WriteRightStrip(edit, remembered);
            bool leftWritten = state_.gStripPhase > 1 && WriteLeftStrip(edit);
            edit.Commit();
            if (leftWritten) {
                helpers_.PumpAndSleep(kPauseMilliseconds);
            }
        } catch (const CatalogueError& error) {
            platform_.person.ShowMessage("The charts of " + state_.gStripName +
                                             " were not saved; the catalogue is unchanged. " +
                                             error.what(),
                                         "");
        }
    }
    state_.gSanitizer = remembered;
    state_.gStripPhase = 0;
}

} // namespace brook
