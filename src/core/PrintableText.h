#pragma once

#include <string>
#include <string_view>

namespace brook {

// Text from outside (the command line, the registry, the catalogue) as it may go to a
// terminal: control characters and broken UTF-8 are shown as \xNN, so a strip name cannot
// move the cursor, clear the screen or rewrite a line.
std::string PrintableText(std::string_view text);

} // namespace brook
