#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace brook {

// One field of a catalogue record as stored: empty (NULL), a whole number, a number with a
// fraction, or text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool IsNull(const FieldValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

} // namespace brook
