/*
 * Implements the classic Basic number conversions. Val scans text with a small stage machine into
 * a reduced decimal string that std::from_chars reads, or hands &H and &O text to ValRadix.
 * ParseNumber checks the shape of the whole text first and then reuses Val. Round and Format both
 * go through ToFixed, which rounds on the 15-significant-digit decimal text rather than on the
 * binary value: Round settles ties to even, and Format rounds away from zero after ParseTemplate
 * has read the pattern. CInt and CLng share ToWhole, and out-of-range values surface as
 * VbError::Overflow, which ParseNumber and ValInt16 turn into an empty optional.
 */
#include "vb/VbNumber.h"

#include "vb/VbError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brook::vb {
namespace {

// Only these four characters count as blanks. Val and ValRadix skip them anywhere inside a number,
// so "1 2" reads as 12.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads text that Val has already reduced to an optional '-', digits, an optional '.' and an
// optional 'e' exponent, so from_chars never sees a leading '+' or a bare point. An out-of-range
// result is split by whether "e-" appears: "1e-400" gives 0, and "1e400" throws Overflow.
double ParseCleanDecimal(const std::string& clean) {
    double result = 0.0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is the classic error.
        bool tiny = clean.find("e-") != std::string::npos;
        if (tiny) {
            return 0.0;
        }
        throw VbError::Overflow();
    }
    return result;
}

// Reads digits from pos in base 8 or 16, skipping blanks and stopping at the first character that
// is not a digit of that base, so 8 and 9 end an octal number. The running value is checked after
// every digit, so more than 32 bits throws Overflow. &HFFFF gives -1, &H8000 gives -32768, &H10000
// gives 65536 and &HFFFFFFFF gives -1. No digits at all gives 0.
double ValRadix(std::string_view text, std::size_t pos, int radix) {
    std::uint64_t value = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (IsBlank(c)) {
            continue;
        }
        int digit = -1;
        if (IsDigit(c)) {
            digit = c - '0';
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0 || digit >= radix) {
            break;
        }
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) {
            throw VbError::Overflow();
        }
        any = true;
    }
    if (!any) {
        return 0.0;
    }
    // Classic hexadecimal literals are 16- or 32-bit two's complement numbers.
    if (value <= 0xFFFF) {
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    }
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Settles a discarded digit of exactly 5 followed only by zeros in ToFixed. Round passes ToEven
// and Format passes AwayFromZero.
enum class Tie { ToEven, AwayFromZero };

// A rounded number kept as decimal digit strings split at the point, with the sign held apart from
// the digits.
struct FixedDecimal {
    bool negative = false;
    std::string integer;  // without leading zeros; empty for 0
    std::string fraction; // exactly the requested number of digits
    // True when every digit is 0, and an empty integer part counts as zero. Format uses this to
    // drop the sign of a value such as -0.004 that rounds to .00.
    bool IsZero() const {
        return integer.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Rounds |value| on its 15-significant-digit decimal form, so that values read from text
// (0.125, 2.675) round as their text says, not as their binary approximation.
FixedDecimal ToFixed(double value, int decimals, Tie tie) {
    // NaN and infinities have no decimal form and throw Overflow. A negative number of decimals
    // counts as 0.
    if (!std::isfinite(value)) {
        throw VbError::Overflow();
    }
    decimals = std::max(decimals, 0);
    FixedDecimal out;
    // -0.0 has its sign bit set but is not marked negative, so it rounds and formats as plain 0.
    out.negative = std::signbit(value) && value != 0.0;
    std::array<char, 64> buffer{};
    // Precision 14 in scientific form gives 15 significant digits. For example, 2.675 becomes
    // "2.67500000000000e+00". Skipping the character at index 1, the point, leaves the 15 digits
    // "267500000000000", and atoi reads the exponent 0.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific, 14);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    std::string digits;
    digits += text[0];
    digits.append(text.substr(2, 14));
    int exponent = std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());

    int point = exponent + 1; // digits before the decimal point
    // Values below 1 get zeros in front so at least one integer digit exists. For 0.125 the
    // exponent is -1 and point is 0, so the digits become "0125000000000000" with point 1.
    if (point < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    std::size_t keep = static_cast<std::size_t>(point + decimals);
    // One digit past the kept ones must exist to decide the rounding, so large values or many
    // decimals are padded with zeros.
    if (digits.size() < keep + 1) {
        digits.append(keep + 1 - digits.size(), '0');
    }
    std::string kept = digits.substr(0, keep);
    char roundDigit = digits[keep];
    bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    bool up = false;
    // Rounding 0.125 to 2 decimals keeps "012" with round digit '5' and only zeros after it, which
    // is a tie. ToEven leaves 0.12 because 2 is even, while AwayFromZero gives 0.13. For 2.675 the
    // kept "267" ends in an odd digit, so both modes give 2.68.
    if (roundDigit > '5' || (roundDigit == '5' && restNonZero)) {
        up = true;
    } else if (roundDigit == '5') {
        up = tie == Tie::AwayFromZero || ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
        // The carry runs from the right. Rounding 9.995 to 2 decimals keeps "999", and every nine
        // turns to zero. A 1 is then put in front and the point moves, giving integer "10" and
        // fraction "00".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(0, 1, '1');
            ++point;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    out.integer = kept.substr(0, static_cast<std::size_t>(point));
    out.fraction = kept.substr(static_cast<std::size_t>(point));
    // Leading zeros are stripped, so a value below 1 leaves integer empty and callers supply the
    // "0" or the zero padding.
    auto firstNonZero = out.integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? "" : out.integer.substr(firstNonZero);
    return out;
}

struct DigitTemplate {
    std::string prefix;
    std::string suffix;
    int integerZeros = 0;
    bool hasPoint = false;
    int decimals = 0;
    int minimumDecimals = 0;
};

// Splits the pattern at its first and last placeholder. A pattern with no placeholder returns with
// all of it as prefix and hasPoint false. Between the two, a '0' before the point adds to
// integerZeros, and a '#' before it adds nothing. Each '0' or '#' after the point adds a decimal,
// and minimumDecimals is the position of the last '0' after it. For example, "0.0#" gives 1
// integer zero, 2 decimals and minimum 1. Other characters in between are ignored.
DigitTemplate ParseTemplate(std::string_view pattern) {
    DigitTemplate t;
    auto isPlaceholder = [](char c) {
        return c == '0' || c == '#' || c == '.';
    };
    auto first = std::find_if(pattern.begin(), pattern.end(), isPlaceholder);
    // base() of the reverse iterator points one past the last placeholder, so [first, last) covers
    // all of them. With no placeholder, first is end and last is begin.
    auto last = std::find_if(pattern.rbegin(), pattern.rend(), isPlaceholder).base();
    t.prefix.assign(pattern.begin(), first);
    if (first >= last) {
        return t;
    }
    t.suffix.assign(last, pattern.end());
    bool afterPoint = false;
    for (auto it = first; it != last; ++it) {
        char c = *it;
        if (c == '.') {
            afterPoint = true;
            t.hasPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++t.decimals;
                if (c == '0') {
                    t.minimumDecimals = t.decimals;
                }
            } else if (c == '0') {
                ++t.integerZeros;
            }
        }
    }
    return t;
}

} // namespace

// Skips leading blanks, then sends "&H" or "&O" in either case to ValRadix. Otherwise the stage
// machine copies into clean an optional sign (only '-' is kept), digits, one point and an
// exponent. It skips blanks and stops at the first character that does not fit, so "-1.5e3x" reads
// as -1500. 'd' and 'D' also start an exponent and are written as 'e'.
double Val(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    if (pos + 1 < text.size() && text[pos] == '&') {
        char kind = text[pos + 1];
        if (kind == 'H' || kind == 'h') {
            return ValRadix(text, pos + 2, 16);
        }
        if (kind == 'O' || kind == 'o') {
            return ValRadix(text, pos + 2, 8);
        }
    }
    std::string clean;
    enum class Stage { Sign, Integer, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    bool anyDigit = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (IsBlank(c)) {
            continue;
        }
        if (stage == Stage::Sign && (c == '+' || c == '-')) {
            if (c == '-') {
                clean += '-';
            }
            stage = Stage::Integer;
        } else if (IsDigit(c) && stage != Stage::ExponentSign) {
            clean += c;
            anyDigit = true;
            if (stage == Stage::Sign) {
                stage = Stage::Integer;
            }
        } else if (IsDigit(c) || ((c == '+' || c == '-') && stage == Stage::ExponentSign)) {
            // The exponent's sign or first digit.
            clean += c;
            stage = Stage::Exponent;
        } else if (c == '.' && (stage == Stage::Sign || stage == Stage::Integer)) {
            clean += '.';
            stage = Stage::Fraction;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && anyDigit &&
                   (stage == Stage::Integer || stage == Stage::Fraction || stage == Stage::Sign)) {
            // Only an exponent with digits counts; "1e" reads as 1.
            std::size_t look = pos + 1;
            while (look < text.size() && IsBlank(text[look])) {
                ++look;
            }
            if (look < text.size() && (text[look] == '+' || text[look] == '-')) {
                ++look;
                while (look < text.size() && IsBlank(text[look])) {
                    ++look;
                }
            }
            // The look-ahead skips blanks too, so "1 e - 2" reads as 0.01. A letter without digits
            // after it is left out of clean entirely.
            if (look >= text.size() || !IsDigit(text[look])) {
                break;
            }
            clean += 'e';
            stage = Stage::ExponentSign;
        } else {
            break;
        }
    }
    // A lone sign or point, or text that does not start with a number, reads as 0.
    if (!anyDigit) {
        return 0.0;
    }
    // from_chars needs a digit before the point, so ".5" becomes "0.5" and "-.5" becomes "-0.5". A
    // trailing point, as in "5.", is dropped.
    if (clean.front() == '.' || (clean.size() > 1 && clean[0] == '-' && clean[1] == '.')) {
        clean.insert(clean.front() == '-' ? 1 : 0, "0");
    }
    if (clean.back() == '.') {
        clean.pop_back();
    }
    return ParseCleanDecimal(clean);
}

// Trims the four blanks, then requires all of the rest to be a decimal number. That means an
// optional sign, at least one digit across the integer and fraction parts, and an optional e/E
// exponent with digits. So "1e", ".", "&H10", "1d2" and "1 2" give nothing even though Val reads
// them. Only text that passes is handed to Val, and Val's Overflow also becomes nothing.
std::optional<double> ParseNumber(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    auto end = text.find_last_not_of(" \t\r\n");
    // end is always found once begin is, so clean holds at least one character and clean[0] can be
    // read.
    std::string clean(text.substr(begin, end - begin + 1));
    std::size_t pos = 0;
    if (clean[pos] == '+' || clean[pos] == '-') {
        ++pos;
    }
    std::size_t digits = 0;
    while (pos < clean.size() && IsDigit(clean[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < clean.size() && clean[pos] == '.') {
        ++pos;
        while (pos < clean.size() && IsDigit(clean[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (pos < clean.size() && (clean[pos] == 'e' || clean[pos] == 'E')) {
        ++pos;
        if (pos < clean.size() && (clean[pos] == '+' || clean[pos] == '-')) {
            ++pos;
        }
        std::size_t exponentDigits = 0;
        while (pos < clean.size() && IsDigit(clean[pos])) {
            ++pos;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (pos != clean.size()) {
        return std::nullopt;
    }
    try {
        return Val(clean);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

namespace {

// Nearest whole number, ties to even, or the Overflow error when it does not fit Whole.
template <typename Whole> Whole ToWhole(double value) {
    // nearbyint rounds in the current rounding mode, which by default is to nearest with ties to
    // even: 2.5 gives 2 and 3.5 gives 4. The range check is made on the rounded value. For int16,
    // 32767.4 fits, but 32767.5 rounds to 32768 and throws Overflow.
    if (!std::isfinite(value)) {
        throw VbError::Overflow();
    }
    double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<Whole>::min() ||
        rounded > std::numeric_limits<Whole>::max()) {
        throw VbError::Overflow();
    }
    return static_cast<Whole>(rounded);
}

} // namespace

std::int16_t CInt(double value) {
    return ToWhole<std::int16_t>(value);
}

std::int32_t CLng(double value) {
    return ToWhole<std::int32_t>(value);
}

// Goes through double and CInt, so a long outside -32768..32767 throws Overflow.
std::int16_t Int16(long value) {
    return CInt(static_cast<double>(value));
}

// An overflow in either Val or CInt gives nothing. For example, "99999" gives nothing while "2.5"
// gives 2.
std::optional<std::int16_t> ValInt16(std::string_view text) {
    try {
        return CInt(Val(text));
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// Writes the rounded decimal text, such as "2.68" for Round(2.675, 2), and reads it back with
// from_chars. The result is therefore the double nearest that text. An empty integer part is
// written as "0".
double Round(double value, int decimals) {
    FixedDecimal fixed = ToFixed(value, decimals, Tie::ToEven);
    std::string text = fixed.negative ? "-" : "";
    text += fixed.integer.empty() ? "0" : fixed.integer;
    if (!fixed.fraction.empty()) {
        text += '.' + fixed.fraction;
    }
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// A pattern with no point, no '0' before a point and no '#' anywhere falls back to the prefix
// followed by CStr. Otherwise the value is rounded away from zero to t.decimals. The integer part
// is padded with zeros up to integerZeros, and trailing fraction zeros are trimmed down to
// minimumDecimals. Format(2.5, "0.0#") gives "2.5", Format(0.5, ".00") gives ".50" and Format(7,
// "0000") gives "0007".
std::string Format(double value, std::string_view pattern) {
    DigitTemplate t = ParseTemplate(pattern);
    if (!t.hasPoint && t.integerZeros == 0 && pattern.find('#') == std::string_view::npos) {
        return t.prefix + CStr(value);
    }
    FixedDecimal fixed = ToFixed(value, t.decimals, Tie::AwayFromZero);
    std::string integer = fixed.integer;
    if (static_cast<int>(integer.size()) < t.integerZeros) {
        integer.insert(0, static_cast<std::size_t>(t.integerZeros) - integer.size(), '0');
    }
    std::string fraction = fixed.fraction;
    while (static_cast<int>(fraction.size()) > t.minimumDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string out = t.prefix;
    // The minus sign is written only for a value that is nonzero after rounding. The point is
    // written whenever the pattern has one, even when no fraction digit remains.
    if (fixed.negative && !fixed.IsZero()) {
        out += '-';
    }
    out += integer;
    if (t.hasPoint) {
        out += '.' + fraction;
    }
    return out + t.suffix;
}

// Zero, including -0.0, compares equal to 0.0 and is returned as "0". Other values are written by
// to_chars in general form, which chooses plain or exponent form, and the exponent letter is then
// upper-cased.
std::string CStr(double value) {
    if (!std::isfinite(value)) {
        throw VbError::Overflow();
    }
    if (value == 0.0) {
        return "0";
    }
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string Str(double value) {
    std::string text = CStr(value);
    // -0.0 is not less than 0.0, so Str(-0.0) is " 0".
    return value < 0.0 ? text : " " + text;
}

} // namespace brook::vb
