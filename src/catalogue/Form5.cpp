/*
 * Models the strip selection window. Form_Load reopens it and fills List1 with the STRIP names
 * from query kA. A click records a name, and OK or Cancel closes the window and sets whether that
 * name is used.
 */
#include "catalogue/Form5.h"

#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "core/StartUpConfig.h"

namespace brook {

Form5::Form5(const StartUpConfig& config, StripCatalogue& catalogue)
    : config_(config)
    , catalogue_(catalogue) {}

void Form5::Form_Load() {
    closed_ = false;
    useSelection = false;
    List1.clear();
    RecordSet records = catalogue_.Run(config_.gStripDb, queries::kA);
    if (!records.IsEmpty()) {
        records.MoveFirst();
        for (; !records.IsEOF(); records.MoveNext()) {
            List1.push_back(records.Text("STRIP"));
        }
    }
}

void Form5::List1_Click(int index) {
    // An index outside the list leaves the previous selection unchanged.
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
