/*
 * Converts logical-order text to display order, one line at a time. Fix decodes the UTF-8, cuts it
 * at newlines, lets PrepareLine apply the mark and digit options, and passes lines with
 * right-to-left letters to ShapeLine. There FriBidi works on parallel arrays, one entry per code
 * point, and each call fills what later ones read, so their order matters. If FriBidi fails, the
 * line comes out prepared but unshaped.
 */
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"

#include <fribidi.h>

#include <climits>
#include <numeric>
#include <vector>

#include "Engine/Render/TextLayout.h"

namespace KozuGames::Arabic {

namespace {

constexpr bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

bool IsRightToLeftLetter(char32_t c) {
    // AL covers the Arabic-script letters, RTL the other right-to-left ones such as Hebrew.
    FriBidiCharType type = fribidi_get_bidi_type(c);
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// Direction marks and embedding controls steer the reordering; the renderer has no use
// for them afterwards (and fonts draw most of them as boxes).
bool IsDirectionControl(char32_t c, FriBidiCharType type) {
    return c == 0x200E || c == 0x200F || c == 0x061C || FRIBIDI_IS_EXPLICIT(type) ||
           FRIBIDI_IS_ISOLATE(type) || type == FRIBIDI_TYPE_BN;
}

std::u32string PrepareLine(std::u32string_view line, bool showTashkeel, bool useHinduNumbers) {
    std::u32string prepared;
    prepared.reserve(line.size());
    for (char32_t c : line) {
        if (!showTashkeel && ArabicFixer::IsTashkeel(c))
            continue;
        // Digits are swapped before shaping, so the bidi types are taken from the final
        // characters. '7' becomes U+0660 + 7 = U+0667.
        if (useHinduNumbers && InRange(c, U'0', U'9'))
            c = 0x0660 + (c - U'0');
        prepared.push_back(c);
    }
    return prepared;
}

// One line in display order. The paragraph is right to left whatever its first letter,
// as the line is always read as Arabic.
std::u32string ShapeLine(std::u32string line) {
    // FriBidi counts in int, so a line beyond this bound is returned in logical order instead of
    // overflowing the cast.
    if (line.size() > static_cast<size_t>(INT_MAX / 2))
        return line;
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> text(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    std::vector<FriBidiStrIndex> logicalOf(line.size());

    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // A result of 0 means failure. On success the levels say which runs read right to left, which
    // joining, mirroring and reordering all depend on.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0)
        return line;
    fribidi_get_joining_types(text.data(), length, joining.data());
    // Refines each letter's own joining type by its neighbours, giving the form it takes here:
    // isolated, initial, medial or final.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());

    const FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES |
                               FRIBIDI_FLAG_SHAPE_ARAB_LIGA | FRIBIDI_FLAG_REORDER_NSM;
    // Replaces code points in place while the text is still in logical order, so it must run
    // before the reordering.
    fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
    // Starts as 0, 1, 2, … and is permuted together with the text, so that logicalOf[i] tells
    // which original position is now shown at i.
    std::iota(logicalOf.begin(), logicalOf.end(), 0);
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(),
                             logicalOf.data()) == 0)
        return line;

    std::u32string visual;
    visual.reserve(line.size());
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        // Only text is in display order; joining, types and line are still indexed logically.
        FriBidiStrIndex logical = logicalOf[i];
        // The first letter of a ligature is left as a filler; the second carries the glyph.
        if (joining[logical] & FRIBIDI_MASK_LIGATURED)
            continue;
        if (IsDirectionControl(line[logical], types[logical]))
            continue;
        visual.push_back(static_cast<char32_t>(text[i]));
    }
    return visual;
}

bool HasRightToLeftLetter(std::u32string_view line) {
    for (char32_t c : line) {
        if (IsRightToLeftLetter(c))
            return true;
    }
    return false;
}

}  // namespace

bool ArabicFixer::IsTashkeel(char32_t c) {
    // U+06DD and U+08E2 stay outside the ranges: they are format characters, not combining marks.
    return InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 ||
           InRange(c, 0x06D6, 0x06DC) || InRange(c, 0x06DF, 0x06E4) || InRange(c, 0x06E7, 0x06E8) ||
           InRange(c, 0x06EA, 0x06ED) || (InRange(c, 0x08D3, 0x08FF) && c != 0x08E2) ||
           InRange(c, 0xFC5E, 0xFC63) ||  // shadda ligatures
           InRange(c, 0xFE70, 0xFE72) || c == 0xFE74 || InRange(c, 0xFE76, 0xFE7F);
}

std::string ArabicFixer::Fix(std::string_view content, bool showTashkeel, bool useHinduNumbers) {
    const std::u32string text = engine::TextLayout::DecodeUtf8(content);
    // Nothing to shape or convert, so the bytes go back untouched, with any marks or malformed
    // sequences still in them.
    if (!useHinduNumbers && !HasRightToLeftLetter(text))
        return std::string(content);

    std::string out;
    out.reserve(content.size() + 8);
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string_view line(text.data() + start,
                                 (end == std::u32string::npos ? text.size() : end) - start);
        // The '\r' is set aside and put back after shaping, otherwise the reordering could move it
        // away from the line's end.
        const bool carriageReturn = !line.empty() && line.back() == U'\r';
        if (carriageReturn)
            line.remove_suffix(1);
        std::u32string prepared = PrepareLine(line, showTashkeel, useHinduNumbers);
        // Converted digits are not letters, so a line of "12" gets new digits but is not
        // reordered.
        if (HasRightToLeftLetter(prepared))
            prepared = ShapeLine(std::move(prepared));
        for (char32_t c : prepared)
            engine::TextLayout::AppendUtf8(out, c);
        if (carriageReturn)
            out += '\r';
        // Leaving before the '\n' is appended keeps the number of newlines as it was; text ending
        // in '\n' just has an empty last line.
        if (end == std::u32string::npos)
            break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace KozuGames::Arabic
