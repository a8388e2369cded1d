// Opened SDL_ttf fonts by (file, pixel size), opened on first use and closed least recently
// used first past a bound. A file that cannot be opened is reported once and then skipped.
// Each file is mapped into memory once and every size opens from the mapping: FreeType
// reads a face's tables with many small seeks and reads, per size, through a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

struct _TTF_Font;  // SDL_ttf's TTF_Font

namespace engine {

class FontCache {
  public:
    explicit FontCache(size_t maxOpenFonts = 48);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be opened (an error is logged the first time). The pointer
    // stays valid until the next Get/AnySize call that opens another font.
    _TTF_Font* Get(const std::string& file, int sizePx);
    // Some open size of the file (glyph coverage does not depend on size), else opens it at
    // `sizePx`.
    _TTF_Font* AnySize(const std::string& file, int sizePx);
    bool IsBroken(const std::string& file) const { return broken_.count(file) != 0; }
    size_t openCount() const { return fonts_.size(); }

  private:
    struct Entry {
        _TTF_Font* font;
        uint64_t lastUse;
    };
    void EvictIfFull();
    // The file's bytes, mapped on first use; null when it cannot be mapped.
    struct Mapping {
        void* data = nullptr;
        size_t size = 0;
    };
    const Mapping* MappingOf(const std::string& file);

    size_t maxOpenFonts_;
    bool ttfReady_ = false;
    uint64_t useClock_ = 0;
    std::map<std::pair<std::string, int>, Entry> fonts_;
    std::set<std::string> broken_;
    std::map<std::string, Mapping> mappings_;  // outlive every font opened from them
};

}  // namespace engine
