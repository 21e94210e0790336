#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brook {

class RecordSet;

// SAVE CHANGES stores a reading's charts by position in the sanitizer-code order of a class
// (a chlorine reading into the first two records, bromine into the second, biguanide into the
// last), not by strip. Walks those saves for every class and sanitizer code and gives one
// warning for each pad whose chart would land in a pad of another test (by test name; the
// bromine pad that takes the fixed bromine values is meant), or would take a row that is no
// pad of the strip read. `run` runs one of the catalogue's query texts.
std::vector<std::string> CheckChartSaves(const std::function<RecordSet(const std::string&)>& run);

} // namespace brook
