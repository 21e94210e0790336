#pragma once

#include <string_view>

namespace brook {

// Whether a strip's INSTRUCT names a file the module reads: a plain name inside the engtxt
// folder, never a path (no "\\", "/" or ":"), "." or "..". The catalogue's text must not choose
// a file elsewhere.
constexpr bool IsInstructionName(std::string_view name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos && name != "." &&
           name != "..";
}

} // namespace brook
