/*
 * Hands out SDL_ttf fonts, keeping a bounded number open. Get looks for an open font first, then
 * opens one over the file's memory mapping, or by path when mapping fails, and evicts the least
 * recently used before storing it. A use counter, raised on each hit or insertion, gives the
 * eviction order. Mappings are kept until destruction, because open fonts read from them.
 */
#include "Engine/Render/FontCache.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Core/Debug.h"

namespace engine {

// The bound is at least 2: with 0, EvictIfFull would look for a victim in an empty map, and with 1
// each new font would close the one used just before it.
FontCache::FontCache(size_t maxOpenFonts) : maxOpenFonts_(maxOpenFonts < 2 ? 2 : maxOpenFonts) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Debug::LogError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts close before TTF_Quit, and the mappings go last because the fonts read from them.
    for (auto& [key, entry] : fonts_)
        TTF_CloseFont(entry.font);
    if (ttfReady_)
        TTF_Quit();
    for (auto& [file, mapping] : mappings_) {
        if (mapping.data)
            munmap(mapping.data, mapping.size);
    }
}

const FontCache::Mapping* FontCache::MappingOf(const std::string& file) {
    if (auto it = mappings_.find(file); it != mappings_.end())
        return it->second.data ? &it->second : nullptr;
    // Inserted before the attempt, so a failure leaves an empty entry and the mapping is not tried
    // again. Map nodes do not move, so the returned pointer survives later insertions.
    Mapping& mapping = mappings_[file];
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= INT32_MAX) {  // SDL's memory streams take an int size
        void* data =
            mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            mapping.data = data;
            mapping.size = static_cast<size_t>(info.st_size);
        }
    }
    // The mapping stays usable after its descriptor is closed.
    close(fd);
    return mapping.data ? &mapping : nullptr;
}

TTF_Font* FontCache::Get(const std::string& file, int sizePx) {
    if (!ttfReady_ || IsBroken(file))
        return nullptr;
    auto key = std::make_pair(file, sizePx);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    if (const Mapping* mapping = MappingOf(file)) {
        SDL_RWops* bytes = SDL_RWFromConstMem(mapping->data, static_cast<int>(mapping->size));
        // The 1 passes ownership of the stream to SDL_ttf, which closes it together with the font.
        font = bytes ? TTF_OpenFontRW(bytes, 1, sizePx) : nullptr;
    } else {
        font = TTF_OpenFont(file.c_str(), sizePx);  // reports why it cannot be read
    }
    if (!font) {
        Debug::LogError("Font " + file + " cannot be opened (" + TTF_GetError() +
                        "); falling back to the next font of the family");
        // Marks the file, not the size: later Get calls for it return null at any size.
        broken_.insert(file);
        return nullptr;
    }
    // Text arrives in visual order (Arabic already shaped into presentation forms), so
    // shaping must not reorder it.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    // UI text is large enough to need no hinting, and the bytecode hinter was the
    // biggest single cost of drawing a new label.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    // Runs before the insertion, so the new font cannot be the victim and the count stays within
    // the bound.
    EvictIfFull();
    fonts_[key] = {font, ++useClock_};
    return font;
}

TTF_Font* FontCache::AnySize(const std::string& file, int sizePx) {
    // Keys sort by file, then size, so this finds the file's smallest open size: with 16 and 32
    // open, it returns 16.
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
