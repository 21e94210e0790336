#pragma once

#include <istream>
#include <optional>
#include <string>

namespace brook {

// Reads one line from standard input without echoing it when it is a terminal (the prompt
// goes to standard error). Nothing at end of input.
std::optional<std::string> ReadSecretLine(const char* prompt);
bool StandardInputIsTerminal();

} // namespace brook
