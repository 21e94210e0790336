#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

// Wine keeps its registry files in a text format of its own ("WINE REGISTRY Version 2"): key
// names and strings hold UTF-16 text with C escapes (\n, \t ...), octal escapes and \x escapes
// of up to four hex digits for every character beyond ASCII. The module holds text as UTF-8.

// Reads escaped text from text[pos] up to the unescaped `end` character, as UTF-8; pos ends
// past that character. Nothing when the text ends first. Bytes beyond ASCII are taken as they
// stand (Wine reads them as UTF-8 too).
std::optional<std::string> ReadWineText(std::string_view text, std::size_t& pos, char end);

// Escapes UTF-8 text as Wine writes it: a backslash and the two delimiters (`"` for strings,
// `[` and `]` for key names) get a backslash, control characters their C or octal escape,
// everything beyond ASCII a \x escape of its UTF-16 code units.
std::string WriteWineText(std::string_view utf8, std::string_view delimiters);

// The same text as Windows holds it, in UTF-16 code units, and back (a lone surrogate becomes
// U+FFFD, as in the files).
std::vector<std::uint16_t> Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(const std::vector<std::uint16_t>& units);

} // namespace brook
