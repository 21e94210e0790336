#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

// Text fileWaits with the classic semantics: case folding of the single-byte character set
// only, Trim of blanks only (not tabs).
namespace brook::vb {

inline std::string LCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

inline std::string UCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

inline std::string Trim(std::string_view text) {
    auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    auto end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// Up to `length` characters from a 1-based position; nothing past the end.
inline std::string_view Mid(std::string_view text, std::size_t start, std::size_t length) {
    return start >= 1 && start - 1 < text.size() ? text.substr(start - 1, length)
                                                 : std::string_view();
}

// The lines of a text as Line Input reads them: each ends at LF, a CR before it is dropped, and
// a last line without an end counts too.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// Case-sensitive substring test, as the module tests strip names ("Borate", "Rev", ...).
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace brook::vb
