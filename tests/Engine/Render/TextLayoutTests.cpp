#include <gtest/gtest.h>

#include "Engine/Render/TextLayout.h"

namespace engine {
namespace {

TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string utf8;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Hi", U"Hi"},
        {"Ti\xE1\xBA\xBFng", U"Ti\u1EBFng"},  // ế
        {"\xF0\x9F\x98\x80", U"\U0001F600"},  // 4-byte
        {"a\x80"
         "b",
         U"a\uFFFDb"},                                      // lone continuation byte
        {"a\xE4\xBD", U"a\uFFFD\uFFFD"},                    // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // UTF-16 surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLayout::DecodeUtf8(c.utf8), c.expected) << c.utf8;
    }
    std::string encoded;
    for (char32_t cp : std::u32string(U"A\u00E9\u4F60\U0001F600"))
        TextLayout::AppendUtf8(encoded, cp);
    EXPECT_EQ(TextLayout::DecodeUtf8(encoded), U"A\u00E9\u4F60\U0001F600");
}

// Every character is 10 pixels wide.
std::vector<std::u32string> WrapFixed(const std::u32string& text, float maxWidth,
                                      bool cutLongWords = true) {
    auto ranges = TextLayout::Wrap(
        text, maxWidth,
        [](size_t begin, size_t end) { return static_cast<float>(end - begin) * 10; },
        cutLongWords);
    std::vector<std::u32string> lines;
    for (const auto& r : ranges)
        lines.push_back(text.substr(r.begin, r.end - r.begin));
    return lines;
}

TEST(TextLayoutTest, WrapsGreedilyAtSpacesAndBetweenCjkCharacters) {
    using Lines = std::vector<std::u32string>;
    EXPECT_EQ(WrapFixed(U"aaa bbb ccc", 0), Lines({U"aaa bbb ccc"}));
    EXPECT_EQ(WrapFixed(U"aaa bbb ccc", 75), Lines({U"aaa bbb", U"ccc"}));
    EXPECT_EQ(WrapFixed(U"aaa bbb ccc", 30), Lines({U"aaa", U"bbb", U"ccc"}));
    EXPECT_EQ(WrapFixed(U"aaa    bbb", 50), Lines({U"aaa", U"bbb"}));  // spaces vanish at the break
    EXPECT_EQ(WrapFixed(U"  indented", 0), Lines({U"  indented"}));
    EXPECT_EQ(WrapFixed(U"\u4F60\u597D\u4E16\u754C", 25),
              Lines({U"\u4F60\u597D", U"\u4E16\u754C"}));
    EXPECT_EQ(WrapFixed(U"ok \u4F60\u597D\u4E16", 45), Lines({U"ok \u4F60", U"\u597D\u4E16"}));
}

TEST(TextLayoutTest, LinesEndOnlyBetweenWordsInEveryScript) {
    using Lines = std::vector<std::u32string>;
    struct Case {
        const char* name;
        std::u32string text;
        float maxWidth;
        Lines expected;
        bool cutLongWords = true;
    };
    const Case cases[] = {
        // Thai has no spaces: the dictionary finds the words ("sound" + "effects"); cutting
        // where the width ran out gave "เสียงประกอ" / "บ".
        {"thai words", U"เสียงประกอบ", 100, {U"เสียง", U"ประกอบ"}},
        {"thai sentence keeps its words", U"แตะช่องตัวเลข", 60, {U"แตะ", U"ช่อง", U"ตัวเลข"}},
        {"mixed scripts", U"ok เสียงประกอบ 500", 70, {U"ok", U"เสียง", U"ประกอบ", U"500"}},
        {"punctuation stays with its word", U"Hello, world!", 60, {U"Hello,", U"world!"}},
        {"cjk closing mark never starts a line", U"你好。", 25, {U"你", U"好。"}},
        {"hyphenated word may break after its hyphen", U"e-mail", 40, {U"e-", U"mail"}},
        // Numbers are never cut, with or without suffix and separators; they stay whole
        // and wider than the line.
        {"digits only", U"1638400", 30, {U"1638400"}},
        {"number with a suffix", U"1024K", 30, {U"1024K"}},
        {"grouped number", U"1,048,576", 30, {U"1,048,576"}},
        {"number after a word", U"x 131072", 30, {U"x", U"131072"}},
        // A long word is cut only as the last resort, and not at all when the caller
        // shrinks the text instead.
        {"long word cut", U"Configurações", 50, {U"Confi", U"guraç", U"ões"}},
        {"long word kept whole", U"Configurações now", 50, {U"Configurações", U"now"}, false},
        {"single character", U"a", 5, {U"a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapFixed(c.text, c.maxWidth, c.cutLongWords), c.expected) << c.name;
    }
}

TEST(TextLayoutTest, NumbersAreDigitsWithSeparatorsAndAShortSuffix) {
    for (std::u32string_view number :
         {U"0", U"131072", U"1,024", U"3.5", U"-5%", U"1024K", U"12MB", U"١٢٣", U"๑๒"}) {
        EXPECT_TRUE(TextLayout::IsNumber(number));
    }
    for (std::u32string_view word : {U"", U"K", U"x2", U"12abc", U"1K2", U"Level", U"1 2", U"--"}) {
        EXPECT_FALSE(TextLayout::IsNumber(word));
    }
}

// Word-by-word greedy filling of space-separated words, 10 pixels a character.
std::vector<std::u32string> GreedyReference(const std::vector<std::u32string>& words,
                                            float maxWidth) {
    std::vector<std::u32string> lines;
    std::u32string line;
    for (const auto& word : words) {
        std::u32string longer = line.empty() ? word : line + U" " + word;
        if (!line.empty() && static_cast<float>(longer.size()) * 10 > maxWidth) {
            lines.push_back(line);
            longer = word;
        }
        line = longer;
    }
    lines.push_back(line);
    return lines;
}

TEST(TextLayoutTest, LongTextWrapsAsGreedyFillingWithAFewMeasuresPerLine) {
    std::vector<std::u32string> words;
    std::u32string text;
    for (int i = 0; i < 200; ++i) {
        words.push_back(std::u32string(static_cast<size_t>(1 + (i * 7) % 5), U'a' + (i % 26)));
        text += (i ? U" " : U"") + words.back();
    }
    for (float maxWidth : {50.0f, 75.0f, 130.0f, 400.0f, 5000.0f}) {
        int measures = 0;
        auto ranges = TextLayout::Wrap(text, maxWidth, [&](size_t begin, size_t end) {
            ++measures;
            return static_cast<float>(end - begin) * 10;
        });
        std::vector<std::u32string> lines;
        for (const auto& r : ranges)
            lines.push_back(text.substr(r.begin, r.end - r.begin));
        const auto expected = GreedyReference(words, maxWidth);
        EXPECT_EQ(lines, expected) << maxWidth;
        // One measure per break candidate (200 here) made a long label cost its length
        // squared in shaping.
        EXPECT_LE(measures, static_cast<int>(expected.size()) * 12) << maxWidth;
    }
}

TEST(TextLayoutTest, NewlinesEndLinesAndEmptyLinesStay) {
    using Lines = std::vector<std::u32string>;
    EXPECT_EQ(WrapFixed(U"one\ntwo", 0), Lines({U"one", U"two"}));
    EXPECT_EQ(WrapFixed(U"one\n\nthree ", 1000), Lines({U"one", U"", U"three"}));
    EXPECT_EQ(WrapFixed(U"", 100), Lines({U""}));
}

TEST(TextLayoutTest, OverlongWordIsCutWithoutSplittingMarks) {
    using Lines = std::vector<std::u32string>;
    EXPECT_EQ(WrapFixed(U"abcdefghij", 35), Lines({U"abc", U"def", U"ghi", U"j"}));
    EXPECT_EQ(WrapFixed(U"x abcdefgh", 45), Lines({U"x", U"abcd", U"efgh"}));
    // e + combining acute, three times: marks are measured but never start a line.
    std::u32string accented = U"e\u0301e\u0301e\u0301";
    auto lines = WrapFixed(accented, 25);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_FALSE(TextLayout::IsCombining(line.front())) << "a line starts with a mark";
    }
    std::u32string joined;
    for (const auto& line : lines)
        joined += line;
    EXPECT_EQ(joined, accented);
    // A single character wider than the line still gets its own line rather than looping.
    EXPECT_EQ(WrapFixed(U"ab", 5), Lines({U"a", U"b"}));
}

// A right-to-left sentence in display order, as the shaper hands it to the layout: the
// words in reverse and each Arabic word's letters reversed, digit runs left to right.
std::u32string Display(const std::vector<std::u32string>& logicalWords) {
    std::u32string out;
    for (auto word = logicalWords.rbegin(); word != logicalWords.rend(); ++word) {
        if (!out.empty())
            out += U' ';
        bool digits = !word->empty() && (*word)[0] >= U'0' && (*word)[0] <= U'9';
        out += digits ? *word : std::u32string(word->rbegin(), word->rend());
    }
    return out;
}

TEST(TextLayoutTest, RightToLeftLinesReadFromTheStartOfTheSentence) {
    using Lines = std::vector<std::u32string>;
    const std::u32string salam = U"\u0633\u0644\u0627";  // three letters each
    const std::u32string kitab = U"\u0643\u062A\u0628";
    const std::u32string qalam = U"\u0642\u0644\u0645";
    const std::u32string bayt = U"\u0628\u064A\u062A";
    // Presentation forms (what the shaper writes) count as right to left too.
    const std::u32string shaped = U"\uFE8E\uFE92\uFEA3";
    struct Case {
        const char* name;
        std::u32string text;
        float maxWidth;
        Lines expected;
    };
    const Case cases[] = {
        {"two lines",
         Display({salam, kitab, qalam, bayt}),
         75,
         {Display({salam, kitab}), Display({qalam, bayt})}},
        {"three lines",
         Display({salam, kitab, qalam, bayt, shaped}),
         75,
         {Display({salam, kitab}), Display({qalam, bayt}), Display({shaped})}},
        {"digits stay left to right",
         Display({salam, U"500", kitab, U"42"}),
         75,
         {Display({salam, U"500"}), Display({kitab, U"42"})}},
        {"fits on one line", Display({salam, kitab}), 75, {Display({salam, kitab})}},
        {"each paragraph wraps on its own, in order",
         Display({salam, kitab, qalam}) + U"\n" + Display({bayt, shaped}),
         75,
         {Display({salam, kitab}), Display({qalam}), Display({bayt, shaped})}},
        {"latin is unchanged", U"aaa bbb ccc", 75, {U"aaa bbb", U"ccc"}},
        {"latin paragraph next to an arabic one",
         U"aaa bbb ccc\n" + Display({salam, kitab, qalam}),
         75,
         {U"aaa bbb", U"ccc", Display({salam, kitab}), Display({qalam})}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapFixed(c.text, c.maxWidth), c.expected) << c.name;
    }
}

TEST(TextLayoutTest, OverlongRightToLeftWordIsCutFromItsReadingStart) {
    using Lines = std::vector<std::u32string>;
    // "ابجدهو" in display order: read from the right, so the first line holds its first two
    // letters.
    const std::u32string word = U"\u0648\u0647\u062F\u062C\u0628\u0627";
    EXPECT_EQ(WrapFixed(word, 25), Lines({U"\u0628\u0627", U"\u062F\u062C", U"\u0648\u0647"}));
    // A mark drawn after its letter stays with it.
    EXPECT_EQ(WrapFixed(U"\u0628\u064E\u0627\u064E", 15),
              Lines({U"\u0627\u064E", U"\u0628\u064E"}));
}

}  // namespace
}  // namespace engine
