// Pre-scaled, pre-tinted copies of textures for SDL's software renderer. There a scaled,
// blended copy stretches into a temporary surface on every draw (bilinear, then a blend),
// and a tinted one falls to the generic per-pixel blitter, several times slower than the
// plain alpha blend; a screen of stretched, tinted sprites cost tens of milliseconds a frame.
// A sprite drawn with the same size and tint frame after frame gets a copy made once and
// then blitted 1:1 untinted; a look seen only once (a sprite in a scale or colour tween) is
// drawn directly, with nearest scaling, which the blitter does in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct TextureCopyLimits {
    size_t maxBytes = 96u << 20;  // ARGB bytes of all copies
    int unusedFramesBeforeEviction = 30;
    // Larger copies are never made (a sprite blown up far past the screen by a tween).
    size_t maxCopyPixels = 4096u * 4096u;
};

class TextureCopyCache {
  public:
    struct Key {
        uint64_t sourceId;
        int srcX, srcY, srcW, srcH;
        int dstW, dstH;
        uint32_t tint;  // RGBA, 0xFFFFFFFF for none
        bool operator==(const Key&) const = default;
    };

    // The copies are textures of `renderer`, or, with no renderer, run-length encoded
    // surfaces for blitting straight onto a software target.
    explicit TextureCopyCache(SDL_Renderer* renderer, TextureCopyLimits limits = {});
    ~TextureCopyCache();
    TextureCopyCache(const TextureCopyCache&) = delete;
    TextureCopyCache& operator=(const TextureCopyCache&) = delete;

    struct Copy {
        SDL_Texture* texture = nullptr;  // with a renderer
        SDL_Surface* surface = nullptr;  // without one
        explicit operator bool() const { return texture || surface; }
    };
    // The copy of `source`'s `key` rectangle at the key's size and tint, made on the second
    // request for it (on the first with `now`); empty means "draw the source yourself"
    // (first request, too big, or SDL failed).
    Copy Find(const Key& key, SDL_Surface* source, bool now = false);
    // Whether a copy for `key` exists (changes nothing).
    bool Has(const Key& key) const;
    // Drops every copy of a source that is going away.
    void Forget(uint64_t sourceId);
    // Counts frames and evicts copies nobody drew for a while.
    void EndFrame();
    void Clear();

    size_t copyCount() const { return copyCount_; }
    size_t bytes() const { return bytes_; }

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        Copy copy;  // empty while the key has been seen only once
        uint64_t lastFrame = 0;
    };
    using EntryList = std::list<Entry>;

    Copy MakeCopy(const Key& key, SDL_Surface* source);
    void Drop(Entry& entry);
    void Erase(EntryList::iterator it);
    void EvictUntilFits(size_t incomingBytes);

    SDL_Renderer* renderer_;
    TextureCopyLimits limits_;
    EntryList lru_;  // most recently used first
    std::unordered_map<Key, EntryList::iterator, KeyHash> index_;
    size_t bytes_ = 0;
    size_t copyCount_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
