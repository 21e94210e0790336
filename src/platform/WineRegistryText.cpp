/*
 * Converts between the module's UTF-8 text and the escaped UTF-16 text of Wine's registry files.
 * Reading walks the escapes and hands each decoded code unit or raw byte to a Utf16Builder, which
 * joins surrogate pairs and emits UTF-8. Writing first splits the UTF-8 into UTF-16 code units
 * with Utf16Units, then escapes each unit by its range. kControlEscapes serves both directions,
 * mapping a control code to its C escape letter and back, and Utf16FromUtf8 and Utf8FromUtf16
 * reuse the same two helpers without escaping.
 */
#include "platform/WineRegistryText.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace brook {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only meaningful after IsHexDigit: OR-ing 0x20 lowers an ASCII capital, so 'C' and 'c' both give
// 12.
int HexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Encodes one code point in 1 to 4 bytes chosen by its range; for example 0xE9 becomes 0xC3 0xA9,
// that is 0xC0|0x03 and 0x80|0x29.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 code units escaped one by one arrive as surrogate pairs; they become one character.
class Utf16Builder {
public:
    explicit Utf16Builder(std::string& out)
        : out_(out) {}
    // A high surrogate is held until the next unit, and a low one right after it joins it: 0xD83D
    // then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Any other unit first flushes a
    // pending high one.
    void Unit(std::uint32_t unit) {
        if (unit >= 0xD800 && unit < 0xDC00) {
            Flush();
            high_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && high_ != 0) {
            AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        Flush();
        AppendUtf8(out_, unit);
    }
    // Raw bytes pass through unchanged, so UTF-8 already in the text stays as it is; a pending
    // high surrogate is flushed first to keep the order.
    void Byte(char c) {
        Flush();
        out_ += c;
    }
    void Flush() {
        if (high_ != 0) {
            AppendUtf8(out_, 0xFFFD); // a lone surrogate has no UTF-8 form
            high_ = 0;
        }
    }

private:
    std::string& out_;
    // 0 means no high surrogate is pending; a held one is always in 0xD800..0xDBFF, so it is never
    // 0.
    std::uint32_t high_ = 0;
};

// The UTF-16 code units of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<std::uint32_t> Utf16Units(std::string_view utf8) {
    std::vector<std::uint32_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: 110xxxxx two bytes, 1110xxxx three, 11110xxx
        // four; a stray continuation byte or 0xF8 and above gives 0.
        int length = byte < 0x80         ? 1
                     : (byte >> 5) == 6  ? 2
                     : (byte >> 4) == 14 ? 3
                     : (byte >> 3) == 30 ? 4
                                         : 0;
        // Keeps the lead byte's payload bits; the loop below shifts in six bits per continuation
        // byte.
        std::uint32_t code = length == 1   ? byte
                             : length == 2 ? byte & 0x1Fu
                             : length == 3 ? byte & 0x0Fu
                                           : byte & 0x07u;
        // A sequence cut off by the end of the text, or with a byte that is not 10xxxxxx, is
        // rejected as a whole, and only its lead byte is emitted as a unit.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            units.push_back(byte);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        // Code points above 16 bits become a surrogate pair, e.g. 0x1F600 gives 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(0xD800 + (code >> 10));
            units.push_back(0xDC00 + (code & 0x3FF));
        } else {
            units.push_back(code);
        }
    }
    return units;
}

// The position is the control code and the character there its C escape letter, with '.' marking
// codes that have none; position 10 holds 'n'.
constexpr std::string_view kControlEscapes = ".......abtnvfr.............e....";

} // namespace

// pos must point just past the opening delimiter; on a missing closing delimiter or a trailing
// lone backslash the result is empty, and pos has moved anyway.
std::optional<std::string> ReadWineText(std::string_view text, std::size_t& pos, char end) {
    std::string out;
    Utf16Builder builder(out);
    while (pos < text.size() && text[pos] != end) {
        char c = text[pos++];
        if (c != '\\') {
            builder.Byte(c);
            continue;
        }
        if (pos >= text.size()) {
            return std::nullopt;
        }
        char escaped = text[pos++];
        // find maps the escape letter back to its control code, so \t gives 9; '.' is excluded
        // because it only marks gaps in the table.
        if (auto control = kControlEscapes.find(escaped);
            control != std::string_view::npos && escaped != '.') {
            builder.Unit(static_cast<std::uint32_t>(control));
        } else if (escaped == 'x') {
            // A \x with no hex digit after it yields a plain 'x'.
            if (pos >= text.size() || !IsHexDigit(text[pos])) {
                builder.Byte('x');
                continue;
            }
            std::uint32_t unit = 0;
            // At most four hex digits are taken, so \x00e9f reads as 0x00E9 followed by 'f'.
            for (int digits = 0; digits < 4 && pos < text.size() && IsHexDigit(text[pos]);
                 ++digits) {
                unit = unit * 16 + static_cast<std::uint32_t>(HexValue(text[pos++]));
            }
            builder.Unit(unit);
        } else if (escaped >= '0' && escaped <= '7') {
            std::uint32_t unit = static_cast<std::uint32_t>(escaped - '0');
            // Up to three octal digits are taken, so \0123 reads as 012, which is 10, followed by
            // '3'.
            for (int digits = 1;
                 digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7';
                 ++digits) {
                unit = unit * 8 + static_cast<std::uint32_t>(text[pos++] - '0');
            }
            builder.Unit(unit);
        } else {
            builder.Byte(escaped);
        }
    }
    // Flushed before the end check so that a high surrogate left at the end becomes U+FFFD instead
    // of being dropped.
    builder.Flush();
    if (pos >= text.size()) {
        return std::nullopt;
    }
    ++pos;
    return out;
}

std::string WriteWineText(std::string_view utf8, std::string_view delimiters) {
    std::vector<std::uint32_t> units = Utf16Units(utf8);
    std::string out;
    char buffer[16];
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t unit = units[i];
        // Checks whether the following unit would be swallowed by this unit's escape: hex digits
        // extend a \x escape, octal digits an octal one.
        bool nextIsHexDigit = i + 1 < units.size() && units[i + 1] < 128 &&
                              IsHexDigit(static_cast<char>(units[i + 1]));
        bool nextIsOctalDigit = i + 1 < units.size() && units[i + 1] >= '0' && units[i + 1] <= '7';
        if (unit > 127) {
            // Four digits when a hex digit follows, or it would be read as part of the code.
            std::snprintf(buffer, sizeof buffer, nextIsHexDigit ? "\\x%04x" : "\\x%x", unit);
            out += buffer;
        } else if (unit < 32) {
            // Controls that have a letter use it, so 10 gives \n. The others go octal, padded to
            // three digits when an octal digit follows, so 1 then '5' writes \0015 rather than
            // \15, which would read back as 13.
            if (kControlEscapes[unit] != '.') {
                out += '\\';
                out += kControlEscapes[unit];
            } else {
                std::snprintf(buffer, sizeof buffer, nextIsOctalDigit ? "\\%03o" : "\\%o", unit);
                out += buffer;
            }
        } else {
            auto c = static_cast<char>(unit);
            // Only printable ASCII reaches here. The backslash and the caller's delimiters are
            // escaped so the reader takes them neither as an escape nor as the end.
            if (c == '\\' || delimiters.find(c) != std::string_view::npos) {
                out += '\\';
            }
            out += c;
        }
    }
    return out;
}

// Every unit from Utf16Units fits in 16 bits: a rejected byte is at most 0xFF, and pairs stay
// below 0xE000. The copy into uint16_t therefore keeps them.
std::vector<std::uint16_t> Utf16FromUtf8(std::string_view utf8) {
    std::vector<std::uint32_t> units = Utf16Units(utf8);
    return {units.begin(), units.end()};
}

// Each unit goes through Utf16Builder; an unpaired high surrogate, even at the end, becomes
// U+FFFD.
std::string Utf8FromUtf16(const std::vector<std::uint16_t>& units) {
    std::string out;
    Utf16Builder builder(out);
    for (std::uint16_t unit : units) {
        builder.Unit(unit);
    }
    builder.Flush();
    return out;
}

} // namespace brook
