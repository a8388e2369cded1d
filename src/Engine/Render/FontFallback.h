// One font family's fallback chain: for each character, the first font of the chain that
// has a glyph for it. Fonts are opened lazily, so text in one script opens only its fonts.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Engine/Render/FontCache.h"

namespace engine {

class FontFallback {
  public:
    FontFallback(std::vector<std::string> files, FontCache& cache);

    // Index into files() of the first font that has a glyph for `codepoint`; when none has
    // it, the first font that opens (it draws its missing-glyph box, and a warning is logged
    // once); -1 when no font of the chain opens at all. `sizePx` only picks which size to
    // open a font at when it is not open yet.
    int FontIndexFor(char32_t codepoint, int sizePx = 16);
    // Whether font `index` opens and has a glyph for `codepoint`.
    bool Provides(int index, char32_t codepoint, int sizePx = 16);
    // The first font of the chain that opens, or -1.
    int FirstUsable(int sizePx = 16);
    _TTF_Font* Font(int index, int sizePx);

    const std::vector<std::string>& files() const { return files_; }

  private:
    std::vector<std::string> files_;
    FontCache& cache_;
    std::set<char32_t> reportedMissing_;
};

}  // namespace engine
