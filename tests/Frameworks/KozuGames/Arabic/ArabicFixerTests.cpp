/*
 * Checks how ArabicFixer turns logical-order UTF-8 into presentation forms in display order. A
 * table of words runs through one parameterised test, and separate tests cover vowel marks, digit
 * style, line breaks, text without Arabic and malformed bytes. Results are mostly decoded to code
 * points first, so an expectation can name exact letter forms.
 */
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "Engine/Render/TextLayout.h"

namespace KozuGames::Arabic {
namespace {

std::u32string Fixed(const char* text, bool showTashkeel = false, bool useHinduNumbers = false) {
    return engine::TextLayout::DecodeUtf8(ArabicFixer::Fix(text, showTashkeel, useHinduNumbers));
}

// The display string runs left to right, so the last Arabic letter comes first: in "marhaba" the
// final alef U+FE8E leads and the initial meem U+FEE3 ends the string.
struct ShapeCase {
    const char* name;
    const char* logical;
    std::u32string display;  // left to right
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class ArabicFixerShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicFixerShapes, GivesTheDisplayOrderForms) {
    EXPECT_EQ(Fixed(GetParam().logical), GetParam().display) << GetParam().name;
}

// Forms worked out by hand from the joining classes: a dual-joining letter after a
// right-joining one (ر, د, ا) starts a new word shape.
INSTANTIATE_TEST_SUITE_P(
    Words, ArabicFixerShapes,
    ::testing::Values(
        ShapeCase{"marhaba", "مرحبا", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"lam alef alone", "لا", U"\uFEFB"},
        ShapeCase{"lam alef after a joining letter", "سلا", U"\uFEFC\uFEB3"},
        ShapeCase{"al-salam", "السلام", U"\uFEE1\uFEFC\uFEB4\uFEDF\uFE8D"},
        ShapeCase{"lam alef hamza above", "لأن", U"\uFEE5\uFEF7"},
        ShapeCase{"lam alef madda", "لآ", U"\uFEF5"},
        ShapeCase{"alef hamza below, alef maksura", "إلى", U"\uFEF0\uFEDF\uFE87"},
        ShapeCase{"tashkeel dropped, letters still join", "مُحَمَّد", U"\uFEAA\uFEE4\uFEA4\uFEE3"},
        ShapeCase{"digits keep their order", "عدد 123 نقطة",
                  U"\uFE94\uFEC4\uFED8\uFEE7 123 \uFEA9\uFEAA\uFECB"},
        ShapeCase{"latin run keeps its order", "مرحبا ABC def",
                  U"ABC def \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"brackets mirror", "(مرحبا)", U"(\uFE8E\uFE92\uFEA3\uFEAE\uFEE3)"},
        ShapeCase{"a format placeholder survives", "أضف {0}", U"{0} \uFED2\uFEBF\uFE83"},
        ShapeCase{"direction marks are dropped", "\u200Fلا\u200E", U"\uFEFB"}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so "al-salam"
        // becomes "al_salam". Two case names that differ in punctuation alone would collide.
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ArabicFixer, KeepsTashkeelAfterItsLetterWhenAsked) {
    // The mark stays behind its letter even though the letters are put in display order.
    EXPECT_EQ(Fixed("بَ", true), U"\uFE8F\u064E");
    EXPECT_EQ(Fixed("بَ", false), U"\uFE8F");
}

TEST(ArabicFixer, WritesHinduDigitsWhenAsked) {
    EXPECT_EQ(Fixed("عدد 123", false, true), U"\u0661\u0662\u0663 \uFEA9\uFEAA\uFECB");
    EXPECT_EQ(Fixed("7", false, true), U"\u0667");
}

TEST(ArabicFixer, ReordersEachLineOnItsOwn) {
    // Line order is kept while the letters within a line are reordered, and the "\r\n" pair below
    // must come through intact.
    EXPECT_EQ(Fixed("لا\nمرحبا"), U"\uFEFB\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    EXPECT_EQ(Fixed("لا\r\nOK\n"), U"\uFEFB\r\nOK\n");
}

TEST(ArabicFixer, LeavesTextWithoutArabicAsItIs) {
    for (const char* text : {"", "Score: 10!", "Hello, world.", "$1.00 (x2)", "合成到 2048"})
        EXPECT_EQ(ArabicFixer::Fix(text), text);
}

TEST(ArabicFixer, MalformedUtf8BecomesReplacementCharacters) {
    // 0xFF can't occur in UTF-8, and 0xC3 is a lead byte with nothing after it, so two replacement
    // characters are expected.
    std::string text = "مرحبا \xFF\xC3";
    std::u32string fixed = engine::TextLayout::DecodeUtf8(ArabicFixer::Fix(text));
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), U'\uFFFD'), 2);
    // The bad bytes must not spoil the shaping of the word before them.
    EXPECT_NE(fixed.find(U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"), std::u32string::npos);
}

}  // namespace
}  // namespace KozuGames::Arabic
