// Arabic text for a left-to-right renderer: letters take their contextual presentation
// forms (Arabic Presentation Forms-A/-B), Lam-Alef pairs join into one ligature, and each
// line is put in display order (right to left, with digit and Latin runs kept left to
// right inside it), so a renderer that draws code points one by one from the left shows
// readable Arabic. Joining, shaping, mirroring and reordering come from FriBidi; the
// tashkeel and digit options are applied here.
#pragma once

#include <string>
#include <string_view>

namespace KozuGames::Arabic {

class ArabicFixer {
  public:
    ArabicFixer() = delete;

    // `content` is UTF-8 (malformed bytes read as U+FFFD) and may hold several lines
    // ('\n', optionally "\r\n"); each line is reordered on its own and lines keep their
    // order. `showTashkeel` false drops the diacritics (harakat, shadda, sukun, Quranic
    // marks); `useHinduNumbers` writes 0-9 as Arabic-Indic digits. A line without any
    // right-to-left letter is left in its order.
    static std::string Fix(std::string_view content, bool showTashkeel = false,
                           bool useHinduNumbers = false);

    // Whether `c` is a diacritic the shaper drops when tashkeel is hidden.
    static bool IsTashkeel(char32_t c);
};

}  // namespace KozuGames::Arabic
