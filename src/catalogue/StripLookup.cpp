#include "catalogue/StripLookup.h"

#include "app/Helpers.h"
#include "app/ProgramState.h"
#include "app/ShutDown.h"
#include "catalogue/CatalogueError.h"
#include "catalogue/Form5.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "platform/Platform.h"

#include <cstdlib>

namespace brook {

StripLookup::StripLookup(ProgramState& state, Platform& platform, StripCatalogue& catalogue,
                         Form5& stripSelection, Helpers& helpers, ShutDown& shutDown)
    : state_(state)
    , platform_(platform)
    , catalogue_(catalogue)
    , stripSelection_(stripSelection)
    , helpers_(helpers)
    , shutDown_(shutDown) {}

bool StripLookup::LeftStripsExist() {
    state_.gStripQuery = std::string(queries::kA);
    bool exist = !catalogue_.Run(state_.gStripDb, queries::kA).IsEmpty();
    state_.gStripRecords = RecordSet();
    return exist;
}

void StripLookup::RunQuery(const std::string& query, bool byName, std::string_view name) {
    state_.gStripQuery = query;
    state_.gStripRecords = RecordSet();
    state_.gStripRecords = byName ? catalogue_.RunNameQuery(state_.gStripDb, name)
                                  : catalogue_.Run(state_.gStripDb, query);
}

void StripLookup::PositionOnRecordToUse() {
    RecordSet& records = state_.gStripRecords;
    if (records.IsEmpty()) {
        return;
    }
    records.MoveLast();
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

void StripLookup::Strips1(std::int16_t strips2) {
    try {
        if (strips2 == 0) {
            FindRightStrip();
            if (state_.gStripRecords.IsEmpty()) {
                GiveUp(kNoStripsFound);
            }
        } else {
            bool confirmed = false;
            if (LeftStripsExist()) {
                stripSelection_.Form_Load();
                platform_.person.ShowStripSelection(stripSelection_);
                confirmed = stripSelection_.useSelection;
            }
            if (confirmed) {
                RunQuery(queries::NameQueryText(stripSelection_.selection), true,
                         stripSelection_.selection);
            } else {
                RunQuery(queries::LeftChannelQuery(state_.gScannerModel), false, "");
            }
            bool hadRecords = !state_.gStripRecords.IsEmpty();
            PositionOnRecordToUse();
            if (hadRecords && !stripSelection_.useSelection) {
                // Without a confirmed choice no left strip is used.
                RunQuery(queries::NameQueryText(""), true, "");
            }
        }
    } catch (const CatalogueError& error) {
        GiveUp(error.what());
    }
    state_.gBarCodeOK = true;
}

void StripLookup::GiveUp(std::string_view message) {
    platform_.person.ShowMessage(message, "");
    // The host waits for Close.txt; it is created empty and left for the delay before the
    // module hands back, so the host never waits for a module that has gone.
    platform_.files.WriteAll(state_.gAppFolder + "\\Close.txt", "");
    helpers_.WaitDelay(state_.gDelay);
    helpers_.WaitSeconds(1);
    shutDown_.ReturnToHost();
}

} // namespace brook
