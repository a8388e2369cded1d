/*
 * Keeps entries in a recency list, with a hash index from key to list node, and gives an entry a
 * real SDL copy once its key is asked for again in a later frame. Find moves the entry to the
 * front, makes room under the byte budget and has MakeCopy scale and tint the pixels. EndFrame
 * advances the counter that both the repeat test and the age limit read, so it has to run once per
 * frame. Copies are destroyed through Drop, which keeps the byte and copy totals in step.
 */
#include "Engine/Render/TextureCopyCache.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

// Widened before multiplying, so large sizes do not overflow int; a 100 by 50 copy counts as 20000
// bytes. Find adds this figure and Drop subtracts it, so it must depend on the key alone.
size_t CopyBytes(const TextureCopyCache::Key& key) {
    return static_cast<size_t>(key.dstW) * static_cast<size_t>(key.dstH) * 4;
}

// Multiplies every channel by the tint's, as the renderer's colour and alpha modulation do.
void Tint(SDL_Surface* surface, uint32_t rgba) {
    const uint32_t tr = rgba >> 24, tg = (rgba >> 16) & 0xFF, tb = (rgba >> 8) & 0xFF,
                   ta = rgba & 0xFF;
    for (int y = 0; y < surface->h; ++y) {
        // Steps by pitch, which is in bytes and may exceed the width times four.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = row[x];  // ARGB8888
            // A tint of 255 leaves a channel unchanged; 128 tinted by 128 gives 16384 / 255 = 64.
            const uint32_t a = (p >> 24) * ta / 255, r = ((p >> 16) & 0xFF) * tr / 255,
                           g = ((p >> 8) & 0xFF) * tg / 255, b = (p & 0xFF) * tb / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

}  // namespace

size_t TextureCopyCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.sourceId);
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.dstW, k.dstH})
        h = h * 1000003u ^ std::hash<int>()(v);
    h = h * 1000003u ^ std::hash<uint32_t>()(k.tint);
    return h;
}

TextureCopyCache::TextureCopyCache(SDL_Renderer* renderer, TextureCopyLimits limits)
    : renderer_(renderer), limits_(limits) {}

// The renderer must still be alive here, since SDL frees a renderer's textures along with it.
TextureCopyCache::~TextureCopyCache() {
    Clear();
}

TextureCopyCache::Copy TextureCopyCache::Find(const Key& key, SDL_Surface* source, bool now) {
    // Refused before the lookup, so such keys never take up an entry.
    if (!source || key.dstW <= 0 || key.dstH <= 0 ||
        static_cast<size_t>(key.dstW) * static_cast<size_t>(key.dstH) > limits_.maxCopyPixels) {
        return {};
    }
    auto found = index_.find(key);
    if (found == index_.end()) {
        lru_.push_front(Entry{key, {}, frame_});
        found = index_.emplace(key, lru_.begin()).first;
        if (!now)
            return {};
    }
    EntryList::iterator it = found->second;
    // Splicing relinks the node without invalidating iterators, so index_ needs no update.
    lru_.splice(lru_.begin(), lru_, it);
    // A second request in the same frame is the same sprite drawn twice, not a steady look.
    if (!it->copy && (it->lastFrame != frame_ || now)) {
        EvictUntilFits(CopyBytes(key));
        // On failure the entry stays empty and the totals untouched, so a request in a later frame
        // tries again.
        it->copy = MakeCopy(key, source);
        if (it->copy) {
            bytes_ += CopyBytes(key);
            ++copyCount_;
        }
    }
    // Written after the test above, which needs the frame of the previous request.
    it->lastFrame = frame_;
    return it->copy;
}

bool TextureCopyCache::Has(const Key& key) const {
    auto found = index_.find(key);
    return found != index_.end() && found->second->copy;
}

// The same-size path reads the source as four-byte ARGB8888 pixels and does not clip, so the key's
// rectangle must lie inside the source.
TextureCopyCache::Copy TextureCopyCache::MakeCopy(const Key& key, SDL_Surface* source) {
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, key.dstW, key.dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled)
        return {};
    SDL_Rect srcRect{key.srcX, key.srcY, key.srcW, key.srcH};
    int result = 0;
    if (key.dstW == key.srcW && key.dstH == key.srcH) {
        // Row copies rather than a blit, which would need the source's blend mode changed.
        result = SDL_LockSurface(source);
        if (result == 0) {
            for (int y = 0; y < key.srcH; ++y) {
                std::memcpy(static_cast<uint8_t*>(scaled->pixels) + y * scaled->pitch,
                            static_cast<const uint8_t*>(source->pixels) +
                                (key.srcY + y) * source->pitch + key.srcX * 4,
                            static_cast<size_t>(key.srcW) * 4);
            }
            SDL_UnlockSurface(source);
        }
    } else {
        result = SDL_SoftStretchLinear(source, &srcRect, scaled, nullptr);
    }
    Copy copy;
    if (result == 0) {
        if (key.tint != 0xFFFFFFFFu)
            Tint(scaled, key.tint);
        if (renderer_) {
            copy.texture = SDL_CreateTextureFromSurface(renderer_, scaled);
            if (copy.texture)
                SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        } else {
            // Opaque runs blit as copies and clear runs are skipped.
            SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_BLEND);
            // Set after Tint, because the pixels of an RLE surface may only be touched under a
            // lock.
            SDL_SetSurfaceRLE(scaled, 1);
            copy.surface = scaled;
            // Ownership has passed to the copy, so the free below must see null.
            scaled = nullptr;
        }
    }
    if (!copy)
        Debug::LogWarning(std::string("Texture copy failed: ") + SDL_GetError());
    SDL_FreeSurface(scaled);
    return copy;
}

void TextureCopyCache::Forget(uint64_t sourceId) {
    for (auto it = lru_.begin(); it != lru_.end();) {
        // Taken first, since erasing the node invalidates its iterator.
        auto next = std::next(it);
        if (it->key.sourceId == sourceId)
            Erase(it);
        it = next;
    }
}

void TextureCopyCache::EndFrame() {
    ++frame_;
    // The list is ordered by last use, so the first entry that is recent enough ends the scan.
    // With a limit of 30, an entry last used in frame 10 goes when the counter reaches 41.
    while (!lru_.empty() && frame_ - lru_.back().lastFrame >
                                static_cast<uint64_t>(limits_.unusedFramesBeforeEviction)) {
        Erase(std::prev(lru_.end()));
    }
}

void TextureCopyCache::Clear() {
    while (!lru_.empty())
        Erase(lru_.begin());
}

// Frees the copy but keeps the entry, so a key evicted for space gets a new copy on its next
// request in a later frame.
void TextureCopyCache::Drop(Entry& entry) {
    if (!entry.copy)
        return;
    if (entry.copy.texture)
        SDL_DestroyTexture(entry.copy.texture);
    SDL_FreeSurface(entry.copy.surface);
    entry.copy = {};
    bytes_ -= CopyBytes(entry.key);
    --copyCount_;
}

void TextureCopyCache::Erase(EntryList::iterator it) {
    Drop(*it);
    // Before the list erase, because the key lives in the node.
    index_.erase(it->key);
    lru_.erase(it);
}

void TextureCopyCache::EvictUntilFits(size_t incomingBytes) {
    // Oldest first; the entry being filled is at the front and has no copy yet.
    auto it = lru_.end();
    while (bytes_ + incomingBytes > limits_.maxBytes && it != lru_.begin()) {
        --it;
        Drop(*it);
    }
}

}  // namespace engine
