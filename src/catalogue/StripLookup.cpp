#include "catalogue/StripLookup.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/CurrentRecords.h"
#include "catalogue/Form5.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "catalogue/StripSelectionDisplay.h"
#include "core/ProgramState.h"

namespace brook {

StripLookup::StripLookup(ProgramState& state, CurrentRecords& records, StripCatalogue& catalogue,
                         Form5& stripSelection, StripSelectionDisplay& display)
    : state_(state)
    , records_(records)
    , catalogue_(catalogue)
    , stripSelection_(stripSelection)
    , display_(display) {}

bool StripLookup::LeftStripsExist() {
    records_.gStripQuery = std::string(queries::kA);
    bool exist = !catalogue_.Run(state_.gStripDb, queries::kA).IsEmpty();
    records_.gStripRecords = RecordSet();
    return exist;
}

void StripLookup::RunQuery(const std::string& query, bool byName, std::string_view name) {
    records_.gStripQuery = query;
    // A query that fails leaves no record set behind rather than the previous one.
    records_.gStripRecords = RecordSet();
    records_.gStripRecords = byName ? catalogue_.RunNameQuery(state_.gStripDb, name)
                                    : catalogue_.Run(state_.gStripDb, query);
}

void StripLookup::PositionOnRecordToUse() {
    RecordSet& records = records_.gStripRecords;
    if (records.IsEmpty()) {
        return;
    }
    // The first record is the one to use (the record count needs no walk to the end here).
    records.MoveFirst();
    // A Borate strip sorted first among exactly two biguanide strips gives way to the other.
    if (records.RecordCount() == 2 && state_.gSanitizer == 3 &&
        records.Text("STRIP").find("Borate") != std::string::npos) {
        records.MoveNext();
    }
}

void StripLookup::FindRightStrip() {
    if (state_.gSanitizer == 4 || state_.gSanitizer == 7) {
        state_.gSanitizer = 1;
    }
    if (state_.gSanitizer == 5 || state_.gSanitizer == 6) {
        state_.gSanitizer = 2;
    }
    RunQuery(queries::RightChannelQuery(state_.gScannerModel, state_.gSanitizer), false, "");
    PositionOnRecordToUse();
}

void StripLookup::FindLeftStrip() {
    bool confirmed = false;
    if (LeftStripsExist()) {
        stripSelection_.Form_Load();
        display_.ShowStripSelection(stripSelection_);
        confirmed = stripSelection_.useSelection;
    }
    if (confirmed) {
        RunQuery(queries::NameQueryText(stripSelection_.selection), true,
                 stripSelection_.selection);
    } else {
        RunQuery(queries::LeftChannelQuery(state_.gScannerModel), false, "");
    }
    bool hadRecords = !records_.gStripRecords.IsEmpty();
    PositionOnRecordToUse();
    if (hadRecords && !stripSelection_.useSelection) {
        // Without a confirmed choice no left strip is used.
        RunQuery(queries::NameQueryText(""), true, "");
    }
}

LookupOutcome StripLookup::Strips1(std::int16_t strips2) {
    try {
        if (strips2 == 0) {
            FindRightStrip();
            if (records_.gStripRecords.IsEmpty()) {
                return LookupOutcome::Failed(LookupOutcome::Kind::NoStrip,
                                             std::string(kNoStripsFound));
            }
        } else {
            FindLeftStrip();
        }
    } catch (const CatalogueError& error) {
        return LookupOutcome::Failed(LookupOutcome::Kind::CatalogueProblem, error.what());
    }
    state_.gBarCodeOK = true;
    return LookupOutcome::Found();
}

} // namespace brook
