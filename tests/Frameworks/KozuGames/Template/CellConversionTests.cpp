/*
 * Feeds text cells to ConvertCell and checks both the returned success flag and the converted
 * value. The type of the output variable selects the conversion: whole number, decimal, list or
 * plain text. In the scalar tables an empty optional marks a cell that must fail.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Frameworks/KozuGames/Template/CellConversion.h"

namespace KozuGames::Template {
namespace {

struct IntCase {
    const char* cell;
    std::optional<int> value;  // none: the cell does not parse
};

TEST(CellConversionTest, IntCells) {
    // An empty cell reads as -1, yet a single blank fails, although blanks around digits are
    // accepted. 2147483647 is the largest 32-bit int, and one more fails instead of wrapping.
    const IntCase cases[] = {
        {"", -1},    {"0", 0},     {"42", 42},
        {"-7", -7},  {" +7 ", 7},  {"2147483647", 2147483647},
        {"x", {}},   {"1.5", {}},  {"2147483648", {}},
        {"+-3", {}}, {"-", {}},    {" ", {}},
        {"3 4", {}}, {"0x10", {}}, {"12abc", {}},
    };
    for (const auto& c : cases) {
        int value = 99;
        const bool ok = ConvertCell(c.cell, value);
        EXPECT_EQ(ok, c.value.has_value()) << '"' << c.cell << '"';
        if (ok && c.value) {
            EXPECT_EQ(value, *c.value) << '"' << c.cell << '"';
        }
    }
}

struct FloatCase {
    const char* cell;
    std::optional<float> value;
};

TEST(CellConversionTest, FloatCellsUseThePointAndPercent) {
    // A percent sign on either side divides by 100, so "%5" gives 0.05.
    const FloatCase cases[] = {
        {"", -1.0f},         {"12.5%", 0.125f}, {" 50 % ", 0.5f}, {"%5", 0.05f}, {"2.5", 2.5f},
        {" -0.75 ", -0.75f}, {"+3", 3.0f},      {"1e2", 100.0f},  {".5", 0.5f},  {"7", 7.0f},
        {"2,5", {}},         {"x", {}},         {"%", {}},        {"1.2.3", {}}, {"--1", {}},
    };
    for (const auto& c : cases) {
        float value = 99;
        const bool ok = ConvertCell(c.cell, value);
        EXPECT_EQ(ok, c.value.has_value()) << '"' << c.cell << '"';
        if (ok && c.value) {
            EXPECT_FLOAT_EQ(value, *c.value) << '"' << c.cell << '"';
        }
    }
}

TEST(CellConversionTest, ListCellsSplitAtBarsAndNeverFail) {
    std::vector<int> ints;
    EXPECT_TRUE(ConvertCell("3|x|5", ints));
    EXPECT_EQ(ints, (std::vector<int>{3, 0, 5}));
    EXPECT_TRUE(ConvertCell("", ints));
    // An empty cell still yields one part, and an empty part is 0, not the -1 of a lone number
    // cell.
    EXPECT_EQ(ints, (std::vector<int>{0}));
    EXPECT_TRUE(ConvertCell(" -2 ||9999999999", ints));
    EXPECT_EQ(ints, (std::vector<int>{-2, 0, 0}));

    std::vector<float> floats;
    // The literal is split because the hex escape would otherwise swallow the 4 that follows it.
    EXPECT_TRUE(
        ConvertCell("1.5|(2.5)|3-|x|\xC2\xA4"
                    "4| +1e1 |",
                    floats));
    // Brackets or a trailing minus negate a part, and the final bar adds an empty part that reads
    // as 0.
    EXPECT_EQ(floats, (std::vector<float>{1.5f, -2.5f, -3.0f, 0.0f, 4.0f, 10.0f, 0.0f}));

    std::vector<std::string> texts;
    EXPECT_TRUE(ConvertCell("a||b c|", texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "b c", ""}));
}

TEST(CellConversionTest, TextCellsStayAsTheyAre) {
    std::string text;
    EXPECT_TRUE(ConvertCell("  a|b %  ", text));
    EXPECT_EQ(text, "  a|b %  ");
}

}  // namespace
}  // namespace KozuGames::Template
