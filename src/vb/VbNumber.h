#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number and text conversions with the classic Basic semantics the module's files and
// screens were designed around. Every conversion in the module goes through here so that a
// value read, computed and written back keeps its exact text.
namespace brook::vb {

// The leading number of a text: blanks (space, tab, line feed) are skipped anywhere, a period
// is the decimal point, "&H" and "&O" start hexadecimal and octal numbers; 0 when the text
// does not start with a number. Throws VbError 6 when the number is out of range.
double Val(std::string_view text);

// The whole text, trimmed of blanks, read as a decimal number; nothing when any of it is not.
std::optional<double> ParseNumber(std::string_view text);

// Conversion to a whole number: nearest, ties to even. Throws VbError 6 ("Overflow") when the
// result does not fit the target.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
// The result of 16-bit integer arithmetic: Overflow when it does not fit, never a wrap.
std::int16_t Int16(long value);

// The leading number of a text as a 16-bit whole number (Val, then CInt); nothing when it
// does not fit.
std::optional<std::int16_t> ValInt16(std::string_view text);

// Rounds to the given number of decimals, ties to even, on the value's 15-digit decimal form.
double Round(double value, int decimals = 0);

// Formats with a digit template such as ".00", "0.00", "00.0" or "0000": '0' is a digit that is
// always written, '#' one written only when needed, '.' the decimal point. Halves round away
// from zero. Characters before the first and after the last placeholder are copied.
std::string Format(double value, std::string_view pattern);

// The general text of a number: shortest decimal form of up to 15 significant digits, no
// trailing zeros, "0.45" (with the zero), exponent form "1E+15" / "1E-05" outside that range.
std::string CStr(double value);

// The general text with a leading blank for a number that is not negative (" 3", "-3").
std::string Str(double value);

} // namespace brook::vb
