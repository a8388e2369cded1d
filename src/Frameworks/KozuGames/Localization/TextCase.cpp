/*
 * Upper-cases UTF-8 text by walking it in runs, each either a recognised tag copied unchanged or
 * text up to the next '<'. Text runs are decoded to code points, mapped one to one and encoded
 * again. Splitting at '<' cannot cut a character, because that byte never occurs inside a
 * multi-byte UTF-8 sequence.
 */
#include "Frameworks/KozuGames/Localization/TextCase.h"

#include "Engine/Render/TextLayout.h"

namespace KozuGames::Localization {

namespace {

constexpr bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// Length of a rich-text tag starting at text[0] ('<'), or 0 when it is not one.
size_t TagLength(std::string_view text) {
    // The caller ensures text[0] is '<', so close is at least 1 and the subtraction below cannot
    // wrap.
    size_t close = text.find('>');
    if (close == std::string_view::npos)
        return 0;
    std::string_view body = text.substr(1, close - 1);
    if (body.starts_with('/'))
        body.remove_prefix(1);
    for (std::string_view name : {"color", "size", "b", "i"}) {
        // The name must fill the body or be followed by '='. "<size=20>" returns 9, while "<bold>"
        // starts with "b" but returns 0.
        if (body == name ||
            (body.starts_with(name) && body.size() > name.size() && body[name.size()] == '=')) {
            return close + 1;
        }
    }
    return 0;
}

}  // namespace

char32_t TextCase::ToUpper(char32_t c) {
    if (InRange(c, U'a', U'z'))
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (c == 0x00B5)
        return 0x039C;
    // 0x00F7 is the division sign; subtracting 0x20 would turn it into the multiplication sign.
    if ((InRange(c, 0x00E0, 0x00FE) && c != 0x00F7))
        return c - 0x20;
    if (c == 0x00FF)
        return 0x0178;
    // Must precede the Latin Extended-A pairs, whose rule would turn this odd code point into
    // 0x0130, the dotted capital.
    if (c == 0x0131)  // dotless i
        return U'I';
    if (c == 0x017F)  // long s
        return U'S';
    // Latin Extended-A: pairs (upper, lower) start on even code points, except the two runs
    // that start on odd ones.
    if (InRange(c, 0x0100, 0x0137) || InRange(c, 0x014A, 0x0177))
        return (c & 1) ? c - 1 : c;
    // Here capitals are odd, so 0x017A becomes 0x0179.
    if (InRange(c, 0x0139, 0x0148) || InRange(c, 0x0179, 0x017E))
        return (c & 1) ? c : c - 1;
    if (c == 0x01B0)  // ư
        return 0x01AF;
    if (c == 0x01A1)  // ơ
        return 0x01A0;
    if (InRange(c, 0x1E00, 0x1E95) || InRange(c, 0x1EA0, 0x1EFF))  // Vietnamese and others
        return (c & 1) ? c - 1 : c;
    // 0x03C2 is left out because subtracting 0x20 gives 0x03A2, an unassigned code point.
    if (InRange(c, 0x03B1, 0x03C9) && c != 0x03C2)
        return c - 0x20;
    if (c == 0x03C2)  // final sigma
        return 0x03A3;
    if (InRange(c, 0x0430, 0x044F))
        return c - 0x20;
    if (InRange(c, 0x0450, 0x045F))
        return c - 0x50;
    return c;
}

std::string TextCase::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t tag = text[i] == '<' ? TagLength(text.substr(i)) : 0;
        // Searching from i + 1 lets a '<' that opens no tag pass as ordinary text and guarantees
        // progress. "a<b>c" splits into "a", "<b>" and "c", giving "A<b>C".
        size_t next = tag ? i + tag : text.find('<', i + 1);
        if (next == std::string_view::npos)
            next = text.size();
        if (tag) {
            out.append(text.substr(i, tag));
        } else {
            for (char32_t c : engine::TextLayout::DecodeUtf8(text.substr(i, next - i)))
                engine::TextLayout::AppendUtf8(out, ToUpper(c));
        }
        i = next;
    }
    return out;
}

}  // namespace KozuGames::Localization
