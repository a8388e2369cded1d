/*
 * Keeps composed nine-slice textures in a list ordered by last use, with a hash index of iterators
 * into it. Find looks up, records and composes entries, while EndFrame advances the frame counter
 * that both the second-sighting rule and the eviction by age rely on. Byte and picture totals
 * change only where a texture is stored or dropped.
 */
#include "Engine/UI/SlicedSpriteCache.h"

#include <functional>

namespace engine {

size_t SlicedSpriteCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<const void*>()(key.sprite);
    auto mix = [&h](int v) { h = h * 1000003u ^ std::hash<int>()(v); };
    for (int i = 0; i < 4; ++i) {
        mix(key.grid.srcXs[i]);
        mix(key.grid.srcYs[i]);
        mix(key.grid.dstXs[i]);
        mix(key.grid.dstYs[i]);
    }
    mix(key.grid.fillCenter ? 1 : 0);
    return h;
}

const Texture* SlicedSpriteCache::Find(const std::shared_ptr<const Sprite>& sprite,
                                       const NineSliceGrid& grid, RenderDevice& device, bool now) {
    const size_t pixels = static_cast<size_t>(grid.dstXs[3]) * static_cast<size_t>(grid.dstYs[3]);
    if (!sprite || pixels == 0 || pixels > limits_.maxPixels)
        return nullptr;
    const Key key{sprite.get(), grid};
    auto found = index_.find(key);
    // The key compares only the address, so the weak pointer has to confirm that it is still the
    // same sprite.
    if (found != index_.end() && found->second->sprite.lock() != sprite) {
        Erase(found->second);  // another sprite now lives at that address
        found = index_.end();
    }
    if (found == index_.end()) {
        lru_.push_front(Entry{key, sprite, nullptr, frame_, 0});
        found = index_.emplace(key, lru_.begin()).first;
        if (!now)
            return nullptr;
    }
    EntryList::iterator it = found->second;
    // Splicing moves the node without invalidating iterators, so the one held in index_ stays
    // good.
    lru_.splice(lru_.begin(), lru_, it);
    // Twice in one frame is the same frame drawn twice, not a size that holds.
    if (!it->texture && (it->lastFrame != frame_ || now)) {
        const size_t bytes = pixels * 4;
        // Oldest first, and none drawn in this frame: its recording still points at them.
        for (auto old = lru_.end(); bytes_ + bytes > limits_.maxBytes && old != lru_.begin();) {
            if ((--old)->lastFrame == frame_)
                break;
            // Only the picture goes; the entry stays and can be composed again on a later request.
            DropPicture(*old);
        }
        if (bytes_ + bytes <= limits_.maxBytes) {
            const Image composed = ComposeNineSlice(sprite->pixels(), grid);
            if (!composed.empty())
                it->texture = device.CreateTexture(composed);
            if (it->texture) {
                it->bytes = bytes;
                bytes_ += bytes;
                ++composed_;
            }
        }
    }
    it->lastFrame = frame_;
    return it->texture.get();
}

void SlicedSpriteCache::EndFrame() {
    ++frame_;
    // The back holds the oldest lastFrame, so the loop can stop at the first entry young enough.
    // With a limit of 120, an entry last used in frame 10 goes when frame_ reaches 131.
    while (!lru_.empty() && frame_ - lru_.back().lastFrame >
                                static_cast<uint64_t>(limits_.unusedFramesBeforeEviction)) {
        Erase(std::prev(lru_.end()));
    }
}

void SlicedSpriteCache::Clear() {
    while (!lru_.empty())
        Erase(lru_.begin());
}

void SlicedSpriteCache::DropPicture(Entry& entry) {
    if (!entry.texture)
        return;
    entry.texture.reset();
    bytes_ -= entry.bytes;
    entry.bytes = 0;
    --composed_;
}

void SlicedSpriteCache::Erase(EntryList::iterator it) {
    DropPicture(*it);
    // The index goes first, because the key used for the lookup lives in the list node.
    index_.erase(it->key);
    lru_.erase(it);
}

}  // namespace engine
