#pragma once

#include "catalogue/RecordSet.h"

#include <string>

namespace brook {

// The catalogue's current record set and the text of the query that made it: each catalogue
// operation replaces them, and the step after it reads the record it left current.
struct CurrentRecords {
    RecordSet gStripRecords;
    std::string gStripQuery;
};

} // namespace brook
