#include "Engine/Render/FontCache.h"

#include <SDL_ttf.h>

#include "Engine/Core/Debug.h"

namespace engine {

FontCache::FontCache(size_t maxOpenFonts) : maxOpenFonts_(maxOpenFonts < 2 ? 2 : maxOpenFonts) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Debug::LogError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& [key, entry] : fonts_)
        TTF_CloseFont(entry.font);
    if (ttfReady_)
        TTF_Quit();
}

TTF_Font* FontCache::Get(const std::string& file, int sizePx) {
    if (!ttfReady_ || IsBroken(file))
        return nullptr;
    auto key = std::make_pair(file, sizePx);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), sizePx);
    if (!font) {
        Debug::LogError("Font " + file + " cannot be opened (" + TTF_GetError() +
                        "); falling back to the next font of the family");
        broken_.insert(file);
        return nullptr;
    }
    // Text arrives in visual order (Arabic already shaped into presentation forms), so
    // shaping must not reorder it.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    // UI text is large enough to need no hinting, and the bytecode hinter was the
    // biggest single cost of drawing a new label.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    EvictIfFull();
    fonts_[key] = {font, ++useClock_};
    return font;
}

TTF_Font* FontCache::AnySize(const std::string& file, int sizePx) {
    auto it = fonts_.lower_bound(std::make_pair(file, 0));
    if (it != fonts_.end() && it->first.first == file) {
        it->second.lastUse = ++useClock_;
        return it->second.font;
    }
    return Get(file, sizePx);
}

void FontCache::EvictIfFull() {
    while (fonts_.size() >= maxOpenFonts_) {
        auto oldest = fonts_.begin();
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
}

}  // namespace engine
