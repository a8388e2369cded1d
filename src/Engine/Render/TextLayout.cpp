#include "Engine/Render/TextLayout.h"

#include <algorithm>

#include "Engine/Render/LineBreaker.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each pass consumes at least one byte per character added, so the byte count is enough room.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the sequence length; stray continuation bytes and bytes
        // from 0xF8 up give 0.
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        // Only one byte is skipped, so decoding picks up again at the next valid lead byte. E4 B8
        // at the end of the input gives two replacements, one per byte.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: C3 A9 starts as 0x03, then
        // becomes (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, such as C0 80 for zero, along with surrogates and values past
        // the Unicode range.
        if (!valid || c < kMinimum[length] || c > 0x10FFFF || InRange(c, 0xD800, 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

void TextLayout::AppendUtf8(std::string& out, char32_t c) {
    // Applies the same limits as DecodeUtf8, so whatever is appended is well-formed UTF-8.
    if (c > 0x10FFFF || InRange(c, 0xD800, 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool TextLayout::IsCombining(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x0483, 0x0489) || InRange(c, 0x0591, 0x05BD) ||
           InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 ||
           InRange(c, 0x06D6, 0x06DC) || InRange(c, 0x06DF, 0x06E4) || InRange(c, 0x06E7, 0x06E8) ||
           InRange(c, 0x06EA, 0x06ED) || c == 0x0E31 || InRange(c, 0x0E34, 0x0E3A) ||
           InRange(c, 0x0E47, 0x0E4E) || c == 0x0EB1 || InRange(c, 0x0EB4, 0x0EBC) ||
           InRange(c, 0x0EC8, 0x0ECD) || InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) ||
           InRange(c, 0x200C, 0x200D) || InRange(c, 0x20D0, 0x20FF) || InRange(c, 0x302A, 0x302F) ||
           InRange(c, 0x3099, 0x309A) || InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xFE20, 0xFE2F) ||
           InRange(c, 0xE0100, 0xE01EF);
}

bool TextLayout::IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool TextLayout::IsDigit(char32_t c) {
    return InRange(c, U'0', U'9') || InRange(c, 0x0660, 0x0669) || InRange(c, 0x06F0, 0x06F9) ||
           InRange(c, 0x0966, 0x096F) || InRange(c, 0x0E50, 0x0E59) || InRange(c, 0xFF10, 0xFF19);
}

bool TextLayout::IsNumber(std::u32string_view word) {
    size_t digits = 0;
    size_t suffix = 0;  // letters after the last digit ("1024K", "5M")
    for (char32_t c : word) {
        if (IsDigit(c)) {
            if (suffix > 0)
                return false;
            ++digits;
        } else if (InRange(c, U'A', U'Z') || InRange(c, U'a', U'z')) {
            if (digits == 0 || ++suffix > 2)
                return false;
        } else if (c == U'.' || c == U',' || c == U'\'' || c == U'%' || c == U'+' || c == U'-' ||
                   c == 0x066B || c == 0x066C) {
            if (suffix > 0)
                return false;
        } else {
            return false;
        }
    }
    return digits > 0;
}

// A single Arabic character is enough, so Wrap reads a mixed paragraph from its end as a whole.
bool TextLayout::IsRightToLeftVisual(std::u32string_view line) {
    for (char32_t c : line) {
        if (InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) ||
            InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF))
            return true;
    }
    return false;
}

namespace {

// One paragraph in reading order. Right-to-left text arrives in display order (the shaper
// reversed it for a left-to-right renderer), so its reading order runs from the end of the
// string back to the start; position i of the view lies between its characters i-1 and i.
class ReadingView {
  public:
    ReadingView(std::u32string_view text, size_t begin, size_t end, bool reversed)
        : text_(text), begin_(begin), end_(end), reversed_(reversed) {}

    size_t size() const { return end_ - begin_; }
    char32_t at(size_t i) const { return reversed_ ? text_[end_ - 1 - i] : text_[begin_ + i]; }
    // Cut rules are about the drawn neighbours, so they are asked in the text's own order.
    bool CanCutAt(size_t i) const { return !TextLayout::IsCombining(text_[TextPosition(i)]); }
    LineRange Range(size_t begin, size_t end) const {
        if (reversed_)
            return {end_ - end, end_ - begin};
        return {begin_ + begin, begin_ + end};
    }

  private:
    size_t TextPosition(size_t i) const { return reversed_ ? end_ - i : begin_ + i; }

    std::u32string_view text_;
    size_t begin_;
    size_t end_;
    bool reversed_;
};

// Greedy wrapping of one paragraph in reading order.
void WrapParagraph(const ReadingView& view, float maxWidth,
                   const std::function<float(size_t, size_t)>& width, bool cutLongWords,
                   std::vector<LineRange>& lines) {
    const size_t size = view.size();
    auto trimEnd = [&](size_t begin, size_t end) {
        while (end > begin && TextLayout::IsSpace(view.at(end - 1)))
            --end;
        return end;
    };
    auto skipSpaces = [&](size_t at) {
        while (at < size && TextLayout::IsSpace(view.at(at)))
            ++at;
        return at;
    };
    auto measure = [&](size_t begin, size_t end) {
        LineRange range = view.Range(begin, end);
        return width(range.begin, range.end);
    };
    auto fits = [&](size_t begin, size_t end) {
        end = trimEnd(begin, end);
        return end == begin || measure(begin, end) <= maxWidth;
    };
    auto push = [&](size_t begin, size_t end) { lines.push_back(view.Range(begin, end)); };

    size_t lineBegin = 0;
    // Most labels are one line that fits: they need no break places.
    if (maxWidth > 0 && !fits(0, size)) {
        // Cuts an over-long word into lines of whole characters (marks stay attached), the
        // last resort when nothing shrinks it. A number is never cut: a split number reads
        // as two numbers.
        auto isNumber = [&](size_t begin, size_t end) {
            std::u32string word;
            for (size_t at = begin; at < end; ++at)
                word.push_back(view.at(at));
            return TextLayout::IsNumber(word);
        };
        auto cutWord = [&](size_t wordEnd) {
            if (!cutLongWords || isNumber(lineBegin, trimEnd(lineBegin, wordEnd)))
                return;
            while (!fits(lineBegin, wordEnd)) {
                size_t cut = lineBegin + 1;
                for (size_t at = lineBegin + 1; at < wordEnd; ++at) {
                    if (!view.CanCutAt(at))
                        continue;
                    if (measure(lineBegin, at) > maxWidth)
                        break;
                    cut = at;
                }
                while (cut < wordEnd && !view.CanCutAt(cut))
                    ++cut;
                if (cut >= trimEnd(lineBegin, wordEnd))
                    break;
                push(lineBegin, cut);
                lineBegin = cut;
            }
        };
        std::u32string reading;  // the paragraph in reading order, for the breaker
        reading.reserve(size);
        for (size_t at = 0; at < size; ++at)
            reading.push_back(view.at(at));
        // Where a line may end. A position just before a space would leave the space to
        // start the next line; the breaker never offers one.
        const std::vector<size_t> candidates = LineBreaker::BreakOpportunities(reading);
        // Greedy: a line ends at its last candidate that fits. A line only grows wider as
        // text is added at its end, so the first candidate that does not fit is found by
        // galloping and bisection: a few measures per line instead of one per candidate
        // (each of which shapes the whole line so far).
        size_t lastBreak = lineBegin;  // where the current line could end
        size_t next = 0;               // the first candidate not yet decided
        while (next < candidates.size()) {
            if (fits(lineBegin, size))
                break;  // the rest is one line; the last candidate fails for sure otherwise
            size_t fitting = next;  // candidates [next, fitting) fit
            size_t step = 1;
            size_t failing = candidates.size() - 1;
            while (fitting < candidates.size() - 1) {
                const size_t probe = std::min(fitting + step - 1, candidates.size() - 2);
                if (!fits(lineBegin, candidates[probe])) {
                    failing = probe;
                    break;
                }
                fitting = probe + 1;
                step *= 2;
            }
            while (fitting < failing) {  // the first failure lies in [fitting, failing]
                const size_t middle = fitting + (failing - fitting) / 2;
                if (fits(lineBegin, candidates[middle]))
                    fitting = middle + 1;
                else
                    failing = middle;
            }
            if (failing > next)
                lastBreak = candidates[failing - 1];
            const size_t at = candidates[failing];
            if (lastBreak > lineBegin) {
                push(lineBegin, trimEnd(lineBegin, lastBreak));
                lineBegin = skipSpaces(lastBreak);
            }
            cutWord(at);
            lastBreak = at;
            next = failing + 1;
        }
    }
    push(lineBegin, trimEnd(lineBegin, size));
}

}  // namespace

std::vector<LineRange> TextLayout::Wrap(std::u32string_view text, float maxWidth,
                                        const std::function<float(size_t, size_t)>& width,
                                        bool cutLongWords) {
    std::vector<LineRange> lines;
    size_t paragraphBegin = 0;
    while (paragraphBegin <= text.size()) {
        size_t paragraphEnd = text.find(U'\n', paragraphBegin);
        if (paragraphEnd == std::u32string_view::npos)
            paragraphEnd = text.size();
        std::u32string_view paragraph = text.substr(paragraphBegin, paragraphEnd - paragraphBegin);
        WrapParagraph(
            ReadingView(text, paragraphBegin, paragraphEnd, IsRightToLeftVisual(paragraph)),
            maxWidth, width, cutLongWords, lines);
        paragraphBegin = paragraphEnd + 1;
    }
    return lines;
}

}  // namespace engine
