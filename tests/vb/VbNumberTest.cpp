/*
 * Pins down the Visual Basic number conversions the module relies on: Val reading a leading
 * number, ParseNumber checking the whole text, the integer conversions and their overflow errors,
 * rounding of halves to even in CInt and Round, rounding of halves away from zero in Format
 * templates, and the text forms of CStr, Str and VbError::Said. Most tests run a table of inputs
 * through one function and print the input beside a failing assertion. Overflow shows up as a
 * thrown VbError, whose number and text the tests read.
 */
#include "vb/VbNumber.h"

#include "vb/VbError.h"

#include <gtest/gtest.h>

namespace brook::vb {
namespace {

// One Val input and the number it must give.
struct ValCase {
    const char* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumber) {
    // Val skips blanks and tabs even inside the number, so "1 2 3" gives 123 and "- 4" gives -4.
    // It stops at the first character that cannot continue the number, so "3.6.1" gives 3.6 and a
    // dangling "1e" gives 1. d works as an exponent letter, so "2d2" gives 200. "&HFFFF" gives -1,
    // as a 16-bit signed value would.
    const ValCase cases[] = {
        {"", 0},        {"abc", 0},    {"12", 12},     {"  12  ", 12}, {"1 2 3", 123},
        {"-3.5", -3.5}, {"+7", 7},     {".45", 0.45},  {"-.5", -0.5},  {"12abc", 12},
        {"3.6.1", 3.6}, {"1e3", 1000}, {"1E-2", 0.01}, {"2d2", 200},   {"1e", 1},
        {"1e+", 1},     {"\t9", 9},    {"&H1F", 31},   {"&HFFFF", -1}, {"&O17", 15},
        {"0.45", 0.45}, {"5.", 5},     {"- 4", -4},    {"P", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Val, OutOfRangeIsOverflow) {
    try {
        // 1e999 lies beyond the range of a double, so Val must throw error 6 rather than return a
        // value.
        Val("1e999");
        FAIL() << "no error";
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), 6);
        EXPECT_STREQ(error.what(), "Overflow");
    }
}

// ParseNumber returns an empty optional unless the whole text, blanks around it aside, is a
// number; unlike Val, it rejects trailing letters such as "3x".
TEST(ParseNumber, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(ParseNumber(" 3 "), 3.0);
    EXPECT_EQ(ParseNumber("-2.5"), -2.5);
    EXPECT_EQ(ParseNumber("1e2"), 100.0);
    EXPECT_FALSE(ParseNumber(""));
    EXPECT_FALSE(ParseNumber("3x"));
    EXPECT_FALSE(ParseNumber("."));
    EXPECT_FALSE(ParseNumber("True"));
}

TEST(CInt, RoundsHalvesToEven) {
    // Exact halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; 2.4999
    // and 2.5001 round normally.
    const std::pair<double, int> cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},       {-0.5, 0},       {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {32767, 32767}, {-32768, -32768}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(CInt(value), expected) << value;
    }
}

TEST(CInt, OutsideSixteenBitsIsOverflow) {
    // 32767.5 rounds to the even 32768, one past the 16-bit maximum, so it throws even though it
    // starts below the limit.
    for (double value : {32767.5, 32768.0, -32768.6, 1e10}) {
        EXPECT_THROW(CInt(value), VbError) << value;
    }
    EXPECT_EQ(CLng(32768.0), 32768);
    EXPECT_THROW(CLng(3e9), VbError);
    // ValInt16 reports overflow as nullopt instead of throwing; 7.5 rounds to the even 8.
    EXPECT_EQ(ValInt16("99999"), std::nullopt);
    EXPECT_EQ(ValInt16("7.5"), 8);
}

TEST(Round, TiesGoToEvenOnTheDecimalValue) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {137.45, 1, 137.4}, {137.55, 1, 137.6}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {2.5, 0, 2},        {3.5, 0, 4},        {-2.5, 0, -2},    {1.005, 2, 1.0},
        {18.649, 1, 18.6},  {7.25, 1, 7.2},     {7.75, 1, 7.8},   {0.0, 2, 0.0},
    };
    // A tie goes to the even last digit, so 0.125 to two places gives 0.12 and 0.135 gives 0.14;
    // 18.649 is no tie and gives 18.6.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
}

TEST(Format, DigitTemplatesRoundHalvesAwayFromZero) {
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0.45, ".00", ".45"},       {0, ".00", ".00"},      {1.5, ".00", "1.50"},
        {0.125, ".00", ".13"},      {0.45, "0.00", "0.45"}, {2.675, "0.00", "2.68"},
        {5.25, "00.0", "05.3"},     {42, "0000", "0042"},   {12345, "0000", "12345"},
        {7.25, "0.0", "7.3"},       {-1.5, "0", "-2"},      {-0.001, "0.00", "0.00"},
        {3, "#.0", "3.0"},          {0.5, "#.##", ".5"},    {9.996, "0.00", "10.00"},
        {137.45, "000.0", "137.5"}, {1.5, "0", "2"},        {2.5, "0", "3"},
    };
    // Templates round halves away from zero: 2.5 with "0" gives 3 and 0.125 with ".00" gives .13.
    // A 0 pads, so 42 as "0000" is 0042, while a # drops an empty digit, so 0.5 as "#.##" is .5. A
    // value wider than the template, such as 12345, keeps all its digits.
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " as " << c.pattern;
    }
}

TEST(CStr, GivesTheShortestGeneralText) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {3, "3"},
        {-3, "-3"},
        {0.45, "0.45"},
        {-0.45, "-0.45"},
        {137.4, "137.4"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {1e15, "1E+15"},
        {123456789012345, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {2.5e-7, "2.5E-07"},
    };
    // CStr keeps at most 15 significant digits, so 0.1 + 0.2 prints 0.3 and 1/3 prints fifteen 3s.
    // 1e15 switches to exponent form with a two-digit exponent while the 15-digit 123456789012345
    // does not; 0.0001 stays plain but 0.00001 becomes 1E-05.
    for (auto [value, expected] : cases) {
        EXPECT_EQ(CStr(value), expected) << value;
    }
}

TEST(Str, PutsABlankBeforeNonNegativeNumbers) {
    // The leading blank takes the place a minus sign holds in negative numbers.
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(3), " 3");
    EXPECT_EQ(Str(0.45), " 0.45");
    EXPECT_EQ(Str(-2), "-2");
}

} // namespace
} // namespace brook::vb

namespace brook::vb {
namespace {

TEST(VbError, IsSaidWithItsNumberAsStrGivesIt) {
    for (const VbError& error : {VbError::FileNotFound(), VbError::InputPastEndOfFile(),
                                 VbError::Overflow(), VbError(-5, "Negative")}) {
        // Said is Str of the number, then two spaces, then the text; the leading blank appears for
        // positive numbers, as in " 53  File not found".
        EXPECT_EQ(error.Said(), Str(error.number()) + "  " + error.what());
    }
    EXPECT_EQ(VbError::FileNotFound().Said(), " 53  File not found");
}

} // namespace
} // namespace brook::vb
