/*
 * Chooses the catalogue record to use for the right or left channel of a scan. Strips1 dispatches
 * on the phase. The right lookup folds the sanitizer code and runs the brightness-class query for
 * it. The left one may first show the Strip Selection window, then runs either query N for the
 * chosen name or the left-channel query. Both position the records with PositionOnRecordToUse, and
 * Strips1 turns an empty right result or a CatalogueError into a failed outcome.
 */
#include "catalogue/StripLookup.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/Form5.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "catalogue/StripSelectionDisplay.h"
#include "core/StartUpConfig.h"

namespace brook {
namespace {

// Sanitizer codes 4 and 7 read chlorine strips, 5 and 6 bromine ones.
std::int16_t Folded(std::int16_t sanitizer) {
    // Codes not listed pass through unchanged: 3 stays 3, while 4 becomes 1.
    if (sanitizer == 4 || sanitizer == 7) {
        return 1;
    }
    if (sanitizer == 5 || sanitizer == 6) {
        return 2;
    }
    return sanitizer;
}

} // namespace

StripLookup::StripLookup(const StartUpConfig& config, StripCatalogue& catalogue,
                         Form5& stripSelection, StripSelectionDisplay& display)
    : config_(config)
    , catalogue_(catalogue)
    , stripSelection_(stripSelection)
    , display_(display) {}

bool StripLookup::LeftStripsExist() {
    return !catalogue_.Run(config_.gStripDb, queries::kA).IsEmpty();
}

LookupOutcome StripLookup::RunQuery(const std::string& query, bool byName, std::string_view name,
                                    std::int16_t sanitizer) {
    LookupOutcome found;
    found.query = query;
    found.sanitizer = sanitizer;
    // A name lookup binds the name as a parameter; the pasted text kept in found.query serves only
    // for reporting.
    found.records = byName ? catalogue_.RunNameQuery(config_.gStripDb, name)
                           : catalogue_.Run(config_.gStripDb, query);
    return found;
}

void StripLookup::PositionOnRecordToUse(LookupOutcome& found) {
    RecordSet& records = found.records;
    if (records.IsEmpty()) {
        return;
    }
    // The first record is the one to use (the record count needs no walk to the end here).
    records.MoveFirst();
    // A Borate strip sorted first among exactly two biguanide strips gives way to the other.
    if (records.RecordCount() == 2 && found.sanitizer == 3 &&
        records.Text("STRIP").find("Borate") != std::string::npos) {
        records.MoveNext();
    }
}

LookupOutcome StripLookup::FindRightStrip(std::int16_t sanitizer) {
    sanitizer = Folded(sanitizer);
    LookupOutcome found = RunQuery(queries::RightChannelQuery(config_.gScannerModel, sanitizer),
                                   false, "", sanitizer);
    PositionOnRecordToUse(found);
    return found;
}

LookupOutcome StripLookup::FindLeftStrip(std::int16_t sanitizer) {
    bool confirmed = false;
    // The selection window is shown only when the catalogue has approved left strips; otherwise no
    // choice is confirmed and the left-channel query runs.
    if (LeftStripsExist()) {
        stripSelection_.Form_Load();
        display_.ShowStripSelection(stripSelection_);
        confirmed = stripSelection_.useSelection;
    }
    LookupOutcome found = confirmed ? RunQuery(queries::NameQueryText(stripSelection_.selection),
                                               true, stripSelection_.selection, sanitizer)
                                    : RunQuery(queries::LeftChannelQuery(config_.gScannerModel),
                                               false, "", sanitizer);
    bool hadRecords = !found.records.IsEmpty();
    PositionOnRecordToUse(found);
    // The records found are replaced by the result of query N for the empty name.
    if (hadRecords && !stripSelection_.useSelection) {
        // Without a confirmed choice no left strip is used.
        return RunQuery(queries::NameQueryText(""), true, "", sanitizer);
    }
    return found;
}

LookupOutcome StripLookup::Strips1(std::int16_t strips2, std::int16_t sanitizer) {
    LookupOutcome failed;
    try {
        if (strips2 != 0) {
            return FindLeftStrip(sanitizer);
        }
        LookupOutcome right = FindRightStrip(sanitizer);
        if (!right.records.IsEmpty()) {
            return right;
        }
        // Reached only for the right channel; a left lookup that finds nothing is returned as it
        // is.
        failed = LookupOutcome::Failed(LookupOutcome::Kind::NoStrip, std::string(kNoStripsFound));
    } catch (const CatalogueError& error) {
        failed = LookupOutcome::Failed(LookupOutcome::Kind::CatalogueProblem, error.what());
    }
    // The right phase reports the folded code, as FindRightStrip does; the left phase keeps the
    // code it was given.
    failed.sanitizer = strips2 == 0 ? Folded(sanitizer) : sanitizer;
    return failed;
}

} // namespace brook
