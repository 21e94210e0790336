#pragma once

#include <string>

namespace brook {

struct ProgramState;

// The start-up state as "name=value" lines, for support staff and tests: Booleans as
// True/False, paths as the module holds them.
std::string ConfigReport(const ProgramState& state);

} // namespace brook
