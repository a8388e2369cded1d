// Sliced images composed once per size and reused: a nine-slice frame drawn at the same
// pixel size in two frames gets one composed texture (ComposeNineSlice), drawn from then on
// as a single plain quad instead of nine scaled ones. A size seen only once (a window
// popping open) is left to the nine draws, as composing it would cost more than it saves.
// Composed textures unused for a while go, and all of them stay under a byte cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "Engine/Render/NineSlice.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Sprite.h"

namespace engine {

struct SlicedSpriteLimits {
    size_t maxBytes = 32u << 20;  // RGBA bytes of all composed pictures
    int unusedFramesBeforeEviction = 120;
    size_t maxPixels = 2048u * 2048u;  // larger frames are always drawn in nine pieces
};

class SlicedSpriteCache {
  public:
    explicit SlicedSpriteCache(SlicedSpriteLimits limits = {}) : limits_(limits) {}

    // The composed texture of `sprite` on `grid`, made on the second request in two
    // different frames (on the first with `now`); null means "draw the nine cells".
    const Texture* Find(const std::shared_ptr<const Sprite>& sprite, const NineSliceGrid& grid,
                        RenderDevice& device, bool now);
    // Counts frames and lets go of pictures nobody drew for a while.
    void EndFrame();
    void Clear();

    size_t count() const { return lru_.size(); }
    size_t composedCount() const { return composed_; }
    size_t bytes() const { return bytes_; }

  private:
    struct Key {
        const Sprite* sprite;
        NineSliceGrid grid;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<const Sprite> sprite;  // a dead sprite's address may come back
        std::shared_ptr<Texture> texture;    // null while seen once
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    using EntryList = std::list<Entry>;

    void Erase(EntryList::iterator it);
    void DropPicture(Entry& entry);

    SlicedSpriteLimits limits_;
    EntryList lru_;  // most recently used first
    std::unordered_map<Key, EntryList::iterator, KeyHash> index_;
    size_t bytes_ = 0;
    size_t composed_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
