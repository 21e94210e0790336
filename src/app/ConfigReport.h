#pragma once

#include <string>

namespace brook {

struct OperatorChoices;
struct StartUpConfig;

// The start-up state as "name=value" lines, for support staff and tests: Booleans as
// True/False, paths as the module holds them.
std::string ConfigReport(const StartUpConfig& config, const OperatorChoices& choices);

} // namespace brook
