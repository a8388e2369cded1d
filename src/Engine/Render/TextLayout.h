// Font-independent text rules: UTF-8 decoding, which characters attach to the previous
// one, what reads as a number, and greedy wrapping at the places LineBreaker allows.
// Arabic reaches the layout already shaped and reversed into display order, so its lines
// are filled in reading order: from the end of each paragraph back towards its start.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text[begin, end) in display order. In a right-to-left paragraph the first line is the
// paragraph's last range, so ranges of such lines run backwards through the text.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;  // exclusive; spaces at the line's reading end and the '\n' are left out
    bool operator==(const LineRange&) const = default;
};

class TextLayout {
  public:
    // Malformed sequences become U+FFFD, so bad input still shows where it was.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static void AppendUtf8(std::string& out, char32_t codepoint);

    // Marks that draw on the previous character (accents, Thai vowels and tones, Arabic
    // harakat, joiners, variation selectors): never split from it.
    static bool IsCombining(char32_t c);
    static bool IsSpace(char32_t c);
    static bool IsDigit(char32_t c);
    // Digits, with grouping and decimal separators, a sign or a percent, and up to two
    // letters after the last digit ("1,024", "-5%", "1024K"): never cut between characters.
    static bool IsNumber(std::u32string_view word);
    // Whether a line holds Arabic letters or presentation forms, which the shaper has put
    // in display order (right to left, read from the end of the string).
    static bool IsRightToLeftVisual(std::u32string_view line);

    // Lines of `text` ('\n' ends one) no wider than `maxWidth` where a break allows it
    // (LineBreaker: between words, never inside one); a word wider than a whole line is
    // cut between characters when `cutLongWords`, unless it is a number, and otherwise
    // stays whole and wider than `maxWidth`. `maxWidth` <= 0 means no
    // wrapping. `width(begin, end)` measures text[begin, end) in pixels. A paragraph that
    // IsRightToLeftVisual takes its words from its end for the first line, and each line
    // stays a range in display order.
    static std::vector<LineRange> Wrap(std::u32string_view text, float maxWidth,
                                       const std::function<float(size_t, size_t)>& width,
                                       bool cutLongWords = true);
};

}  // namespace engine
