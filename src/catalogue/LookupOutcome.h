#pragma once

#include "catalogue/RecordSet.h"

#include <cstdint>
#include <string>
#include <utility>

namespace brook {

// What a catalogue lookup found: the records its query selected, positioned on the record to
// use (empty when none was chosen), the query's text and the sanitizer code as the lookup
// folded it. Without a strip, `message` is what the operator is told before the module hands
// control back to the host: "No Strips found!", or the catalogue problem naming the file (and
// the strip and field).
struct LookupOutcome {
    enum class Kind { Found, NoStrip, CatalogueProblem };

    Kind kind = Kind::Found;
    std::string message;
    RecordSet records;
    std::string query;
    std::int16_t sanitizer = 0;

    static LookupOutcome Failed(Kind kind, std::string message) {
        LookupOutcome outcome;
        outcome.kind = kind;
        outcome.message = std::move(message);
        return outcome;
    }
    bool found() const { return kind == Kind::Found; }
    // A strip was chosen: the records hold it as their current record.
    bool chosen() const { return found() && !records.IsEmpty(); }
};

} // namespace brook
