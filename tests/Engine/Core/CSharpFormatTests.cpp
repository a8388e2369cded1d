/*
 * Pins the text that numbers turn into under .NET-style format rules, from plain conversion
 * through custom patterns, fixed decimals and letter formats to whole composite strings. Most
 * checks are tables of a value and its expected text. Rounding takes two steps: a value is first
 * brought to the significant digits of its type, 7 for float and 15 for double, and then to the
 * decimals asked for. This is why some halves round up although the stored binary value lies just
 * below them. A bad composite item does not stop the output; it stays in the text and an error is
 * logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/Debug.h"

namespace engine {
namespace {

constexpr float kFloatInf = std::numeric_limits<float>::infinity();

TEST(CSharpFormatTest, FloatToStringUsesSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Exponent form starts when the decimal exponent is 7 or more, or -5 or less: 9999999 stays
    // plain but 1e7 gives 1E+07, and 0.0001 stays plain but 1e-5 gives 1E-05. The exponent is
    // judged after rounding, so 99999999.0f, stored as 100000000, prints as 1E+08. Trailing zeros
    // are dropped, and negative zero loses its sign.
    const Case cases[] = {
        {3.0f, "3"},
        {0.5f, "0.5"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {16777216.0f, "1.677722E+07"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {0.3f + 0.6f, "0.9"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {99999995.0f, "9.999999E+07"},  // the float is 99999992
        {1.9999999f, "2"},
        {99999999.0f, "1E+08"},
        {1e7f, "1E+07"},
        {100.0f, "100"},
        {-2.5f, "-2.5"},
        {-0.0f, "0"},
        {3.14159274f, "3.141593"},
        {123.456f, "123.456"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {kFloatInf, "Infinity"},
        {-kFloatInf, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSharpFormat::FormatFloat(c.value), c.text) << c.text;
}

TEST(CSharpFormatTest, DoubleToStringUsesFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is really 0.30000000000000004, but the stray digit lies past the fifteenth and
    // vanishes. A float widened to double shows its error, because it is now printed with 15
    // digits instead of 7: 0.1f becomes 0.100000001490116.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {0.9999999999999999, "1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.5, "2.5"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567.891, "1234567.891"},
        {1e-5, "1E-05"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {-1.0 / 0.0, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSharpFormat::FormatDouble(c.value), c.text) << c.text;
}

// A '0' forces a digit and a '#' shows one just where it is needed. Digits fill the places from
// the right and the leftmost place takes the surplus, so 123456 in "00-00" gives "1234-56".
TEST(CSharpFormatTest, CustomPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A comma after the last digit place divides by 1000 (12345 becomes 12.345, then "12"), while
    // a percent sign multiplies by 100 (0.1234 becomes 12.34, then "12.3%"). Semicolons separate
    // the positive, negative and zero sections. The negative section gets the value without its
    // sign, so -5 in "0;(0)" is "(5)", and 0.001 moves to the zero section because it rounds to 0.
    const Case cases[] = {
        {5, "00", "05"},
        {12, "00", "12"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {0, "00", "00"},
        {5.5, "00", "06"},  // half away from zero
        {4.5, "00", "05"},
        {-4.5, "00", "-05"},
        {-0.4, "00", "00"},       // no sign on a zero result
        {2.675, "0.00", "2.68"},  // 15 digits first: 2.67500000000000
        {1.005, "0.00", "1.01"},
        {-0.125, "0.00", "-0.13"},
        {3, "0.00", "3.00"},
        {5, "0.##", "5"},
        {5.1, "0.##", "5.1"},
        {5.125, "0.##", "5.13"},
        {0.001, "0.##", "0"},
        {0.5, ".00", ".50"},
        {0, "#", ""},
        {1234567, "#,##0", "1,234,567"},
        {-1234, "#,##0", "-1,234"},
        {999, "#,##0", "999"},
        {1234.5, "#,##0.00", "1,234.50"},
        {12345, "0,", "12"},
        {0.25, "0%", "25%"},
        {0.1234, "0.0%", "12.3%"},
        {1234, "00-00", "12-34"},
        {5, "00-00", "00-05"},
        {123456, "00-00", "1234-56"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {0, "0;-0;zero", "zero"},
        {0.001, "0;-0;zero", "zero"},
        {5, "0' pts'", "5 pts"},
        {5, "\\#0", "#5"},
        {7, "x0\"%\"", "x7%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSharpFormat::FormatCustom(c.value, c.pattern), c.text)
            << c.value << " with " << c.pattern;
    }
    EXPECT_EQ(CSharpFormat::FormatCustom(5, "00"), "05");
    // The smallest int has no positive counterpart in int, so dropping its sign in that type would
    // overflow.
    EXPECT_EQ(CSharpFormat::FormatCustom(std::numeric_limits<int>::min(), "#,##0"),
              "-2,147,483,648");
    EXPECT_EQ(CSharpFormat::FormatCustom(int64_t{-7}, "000"), "-007");
    // A float is rounded to 7 digits first: 1.005f is 1.00499999523 but prints as 1.01.
    EXPECT_EQ(CSharpFormat::FormatCustom(1.005f, "0.00"), "1.01");
    EXPECT_EQ(CSharpFormat::FormatCustom(0.1f + 0.2f, "0.00"), "0.30");
}

TEST(CSharpFormatTest, FixedDecimalsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // A negative value that rounds to zero loses its sign, as -0.001 does at two decimals. Fixed
    // output does not fall back to an exponent: 1e20 is written with all 21 integer digits, which
    // is more than a 64-bit integer can hold.
    const Case cases[] = {
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {-0.001, 2, "0.00"},
        {0, 2, "0.00"},
        {1234.5678, 3, "1234.568"},
        {1e-10, 3, "0.000"},
        {1e20, 2, "100000000000000000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSharpFormat::FormatFixed(c.value, c.decimals), c.text) << c.text;
    }
    EXPECT_EQ(CSharpFormat::FormatFixed(123.456f, 1), "123.5");
    EXPECT_EQ(CSharpFormat::FormatFixed(0.045f, 2), "0.05");
    EXPECT_EQ(CSharpFormat::FormatFixed(7, 2), "7.00");
}

TEST(CSharpFormatTest, StandardFormats) {
    EXPECT_EQ(CSharpFormat::ToString(1234567, "N0"), "1,234,567");
    EXPECT_EQ(CSharpFormat::ToString(1234.5, "N2"), "1,234.50");
    // Without a digit count, N uses two decimals.
    EXPECT_EQ(CSharpFormat::ToString(-1234.5, "N"), "-1,234.50");
    EXPECT_EQ(CSharpFormat::ToString(5, "D3"), "005");
    // The count after D is a minimum number of digits and leaves out the minus sign, so -5 takes
    // four characters.
    EXPECT_EQ(CSharpFormat::ToString(-5, "d3"), "-005");
    EXPECT_EQ(CSharpFormat::ToString(255, "X"), "FF");
    // The case of the letter sets the case of the hex digits; the 4 pads with zeros.
    EXPECT_EQ(CSharpFormat::ToString(255, "x4"), "00ff");
    // A negative int shows its 32-bit two's complement pattern, hence eight digits.
    EXPECT_EQ(CSharpFormat::ToString(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(CSharpFormat::ToString(0.5, "P"), "50.00 %");
    // P multiplies by 100 and puts a space before the sign, unlike the custom pattern "0%".
    EXPECT_EQ(CSharpFormat::ToString(0.125, "P1"), "12.5 %");
    EXPECT_EQ(CSharpFormat::ToString(1234.5678, "E2"), "1.23E+003");
    // E defaults to six decimals and writes at least three exponent digits, where the general
    // format writes two.
    EXPECT_EQ(CSharpFormat::ToString(12345.0, "e"), "1.234500e+004");
    EXPECT_EQ(CSharpFormat::ToString(0.0, "E2"), "0.00E+000");
    EXPECT_EQ(CSharpFormat::ToString(1.0f / 3.0f, "G3"), "0.333");
    EXPECT_EQ(CSharpFormat::ToString(123456.0, "G3"), "1.23E+05");
    EXPECT_EQ(CSharpFormat::ToString(12345, "G"), "12345");
    // A precision below the number of digits forces exponent form even for an int: five digits do
    // not fit in three. Plain G above prints the int in full.
    EXPECT_EQ(CSharpFormat::ToString(12345, "G3"), "1.23E+04");
    EXPECT_EQ(CSharpFormat::ToString(0.1f, "R"), "0.1");
    // R must read back as the same double, and the usual 15 digits would not, so it goes to 17.
    // For 0.1f above, the short form is already enough.
    EXPECT_EQ(CSharpFormat::ToString(1.0 / 3.0, "R"), "0.33333333333333331");
    EXPECT_EQ(CSharpFormat::ToString(2.5f, "F"), "2.50");
    EXPECT_EQ(CSharpFormat::ToString(2.5f, ""), "2.5");
}

TEST(CSharpFormatTest, CompositeFormat) {
    EXPECT_EQ(CSharpFormat::Format("{0} and {1:00}", 3, 5), "3 and 05");
    EXPECT_EQ(CSharpFormat::Format("{0:00}:{1:00}", 5, 7), "05:07");
    // Each argument keeps the rule of its own type: 7 digits for the float, 15 for the double, and
    // a capitalised word for the bool.
    EXPECT_EQ(CSharpFormat::Format("{0} {1} {2} {3}", 0.5f, 1.0 / 3.0, "x", true),
              "0.5 0.333333333333333 x True");
    EXPECT_EQ(CSharpFormat::Format("{0:0.00}/{1:F1}", 2.675, 1.25f), "2.68/1.3");
    EXPECT_EQ(CSharpFormat::Format("{0:N0} coins", int64_t{1234567}), "1,234,567 coins");
    EXPECT_EQ(CSharpFormat::Format("{1}{0}{1}", std::string("a"), "b"), "bab");
    // Doubled braces stand for literal ones, so this reads as a literal '{', the item {0}, and a
    // literal '}'.
    EXPECT_EQ(CSharpFormat::Format("{{{0}}}", 5), "{5}");
    // A positive width aligns right and a negative one left. The format applies before the
    // padding: 7 becomes "07", then " 07".
    EXPECT_EQ(CSharpFormat::Format("[{0,5}|{0,-5}|{1,3:00}]", 42, 7), "[   42|42   | 07]");
    EXPECT_EQ(CSharpFormat::Format("no items"), "no items");
}

TEST(CSharpFormatTest, BadFormatItemsAreKeptAndLogged) {
    struct Case {
        const char* format;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"a{2}b", "a{2}b", "argument index out of range"},
        {"a{0", "a{0", "unclosed '{'"},
        {"a}b", "a}b", "unmatched '}'"},
        {"{x}", "{x}", "bad format item"},
        {"{0,}", "{0,}", "bad format item"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps an error logged by an earlier case from satisfying a
        // later check.
        LogCapture log;
        // There is a single argument, so index 2 in the first case is out of range. The bad item
        // comes back unchanged and the call still returns.
        EXPECT_EQ(CSharpFormat::Format(c.format, 1), c.text) << c.format;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.format;
    }
}

}  // namespace
}  // namespace engine
