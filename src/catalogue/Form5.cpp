#include "catalogue/Form5.h"

#include "catalogue/CurrentRecords.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "core/ProgramState.h"

namespace brook {

Form5::Form5(ProgramState& state, CurrentRecords& records, StripCatalogue& catalogue)
    : state_(state)
    , records_(records)
    , catalogue_(catalogue) {}

void Form5::Form_Load() {
    closed_ = false;
    useSelection = false;
    List1.clear();
    records_.gStripQuery = std::string(queries::kA);
    records_.gStripRecords = catalogue_.Run(state_.gStripDb, queries::kA);
    RecordSet& records = records_.gStripRecords;
    if (!records.IsEmpty()) {
        records.MoveFirst();
        for (; !records.IsEOF(); records.MoveNext()) {
            List1.push_back(records.Text("STRIP"));
        }
    }
    records_.gStripRecords = RecordSet();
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
