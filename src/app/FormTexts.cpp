/*
 * Fills a form's caption, and its controls' captions and tool tips, from the string table. Each
 * text is chosen by a number held in the tag or the tool-tip text, plus the brand offset.
 */
#include "app/FormTexts.h"

#include "app/StringTable.h"
#include "vb/VbNumber.h"

#include <cmath>
#include <optional>

namespace brook {
namespace {

std::optional<std::string> TextFor(const std::string& numberText, const StringTable& table,
                                   std::int16_t brandOffset) {
    auto number = vb::ParseNumber(numberText);
    // Text that is not a number, or a number beyond a million, is skipped, which keeps the
    // conversion to int in range; tag "12" with offset 1400 asks for text 1412.
    if (!number || std::fabs(*number) > 1e6) {
        return std::nullopt;
    }
    return table.Text(static_cast<int>(std::nearbyint(*number)) + brandOffset);
}

} // namespace

void LoadFormTexts(const FormTexts& form, const StringTable& table, std::int16_t brandOffset) {
    if (auto caption = TextFor(form.tag, table, brandOffset); caption && form.caption != nullptr) {
        *form.caption = *caption;
    }
    for (Control* control : form.controls) {
        if (auto caption = TextFor(control->tag, table, brandOffset);
            caption && control->hasCaption) {
            control->caption = *caption;
        }
        if (auto tip = TextFor(control->toolTipText, table, brandOffset)) {
            control->toolTipText = *tip;
        }
    }
}

} // namespace brook
