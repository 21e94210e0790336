#include "catalogue/Form5.h"

#include "app/ProgramState.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"

namespace brook {

Form5::Form5(ProgramState& state, StripCatalogue& catalogue)
    : state_(state)
    , catalogue_(catalogue) {}

void Form5::Form_Load() {
    closed_ = false;
    useSelection = false;
    List1.clear();
    state_.gStripQuery = std::string(queries::kA);
    state_.gStripRecords = catalogue_.Run(state_.gStripDb, queries::kA);
    RecordSet& records = state_.gStripRecords;
    if (!records.IsEmpty()) {
        records.MoveLast();
        records.MoveFirst();
        for (; !records.IsEOF(); records.MoveNext()) {
            List1.push_back(records.Text("STRIP"));
        }
    }
    state_.gStripRecords = RecordSet();
}

void Form5::List1_Click(int index) {
    if (index >= 0 && index < static_cast<int>(List1.size())) {
        selection = List1[static_cast<std::size_t>(index)];
    }
}

void Form5::OK_Click() {
    useSelection = true;
    closed_ = true;
}

void Form5::Cancel_Click() {
    useSelection = false;
    closed_ = true;
}

} // namespace brook
