#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace brook::fuzz {

// The fuzzer's bytes as text, and split into fields at a separator (the last field takes the
// rest), for the targets that take several texts.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::vector<std::string_view> Fields(std::string_view text, std::size_t count,
                                            char separator = '\n') {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        std::size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            break;
        }
        fields.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    fields.push_back(text);
    fields.resize(count);
    return fields;
}

} // namespace brook::fuzz
