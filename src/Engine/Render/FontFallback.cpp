/*
 * Walks an ordered list of font files to find one that can draw a given character. FontIndexFor
 * returns a position in that list, and Font turns the position into an open font from the shared
 * cache. The cache is held by reference, so it has to outlive this object.
 */
#include "Engine/Render/FontFallback.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "Engine/Core/Debug.h"

namespace engine {

FontFallback::FontFallback(std::vector<std::string> files, FontCache& cache)
    : files_(std::move(files)), cache_(cache) {}

_TTF_Font* FontFallback::Font(int index, int sizePx) {
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return nullptr;
    return cache_.Get(files_[index], sizePx);
}

bool FontFallback::Provides(int index, char32_t codepoint, int sizePx) {
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return false;
    TTF_Font* font = cache_.AnySize(files_[index], sizePx);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

int FontFallback::FirstUsable(int sizePx) {
    for (int i = 0; i < static_cast<int>(files_.size()); ++i) {
        if (cache_.AnySize(files_[i], sizePx))
            return i;
    }
    return -1;
}

int FontFallback::FontIndexFor(char32_t codepoint, int sizePx) {
    for (int i = 0; i < static_cast<int>(files_.size()); ++i) {
        if (Provides(i, codepoint, sizePx))
            return i;
    }
    // A character without a glyph still gets the first font that opens; -1 means none does.
    int fallback = FirstUsable(sizePx);
    // The size test comes before the insert, so the set stops at 64 entries and later characters
    // go unreported. A repeated character fails the insert and is not logged again.
    if (fallback >= 0 && reportedMissing_.size() < 64 &&
        reportedMissing_.insert(codepoint).second) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
        Debug::LogWarning(std::string("No font of the chain has a glyph for ") + hex);
    }
    return fallback;
}

}  // namespace engine
