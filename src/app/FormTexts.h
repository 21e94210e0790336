#pragma once

#include "core/Control.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brook {

class StringTable;

// A window's caption and tag with its controls, as LoadFormTexts sees them.
struct FormTexts {
    std::string* caption;
    std::string tag;
    std::vector<Control*> controls;
};

// Fills the texts of a window and its controls from the string table: a numeric tag names the
// caption's text, a numeric tool tip the tool tip's, each shifted by the brand offset. A
// control whose text is missing, or that has no caption, keeps what it has.
void LoadFormTexts(const FormTexts& form, const StringTable& table, std::int16_t brandOffset);

} // namespace brook
