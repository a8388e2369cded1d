#include "Engine/Render/SdlRenderDevice.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Render/TextureCopyCache.h"

namespace engine {

namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Rect ToPixelRect(const RectF& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)),
        y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool IsOpaque(const Image& image) {
    // Index 3 is the first pixel's alpha byte and the step of 4 visits only alphas; a single one
    // below 255 means the picture needs blending.
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255)
            return false;
    }
    return true;
}

// Ids start at 1 and are not handed out twice, so a cache key made from one cannot come to mean a
// later texture, as a reused address could.
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

class SdlTexture : public Texture {
  public:
    // With `pixels`, `texture` may be null: it is made from them when first drawn directly.
    SdlTexture(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, bool opaque,
               std::weak_ptr<bool> deviceAlive, SDL_Surface* pixels,
               std::weak_ptr<TextureCopyCache> copies)
        : renderer_(renderer),
          texture_(texture),
          width_(w),
          height_(h),
          opaque_(opaque),
          id_(NextTextureId()),
          deviceAlive_(std::move(deviceAlive)),
          pixels_(pixels),
          copies_(std::move(copies)) {}
    ~SdlTexture() override {
        if (auto copies = copies_.lock())
            copies->Forget(id_);
        if (pixels_)
            SDL_FreeSurface(pixels_);
        // After the renderer is gone SDL has already freed the texture.
        if (auto alive = deviceAlive_.lock(); alive && *alive && texture_)
            SDL_DestroyTexture(texture_);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }

    SDL_Texture* native() const {
        if (!texture_ && pixels_) {
            auto alive = deviceAlive_.lock();
            if (alive && *alive && (texture_ = SDL_CreateTextureFromSurface(renderer_, pixels_))) {
                SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
            }
        }
        return texture_;
    }
    bool opaque() const { return opaque_; }
    uint64_t id() const { return id_; }
    // The pixels again, kept only where copies are made from them.
    SDL_Surface* pixels() const { return pixels_; }

  private:
    SDL_Renderer* renderer_;
    mutable SDL_Texture* texture_;
    int width_;
    int height_;
    bool opaque_;
    uint64_t id_;
    std::weak_ptr<bool> deviceAlive_;
    SDL_Surface* pixels_;
    std::weak_ptr<TextureCopyCache> copies_;
};

// Opaque pixels under full alpha are a plain copy; blending them would change nothing.
void SetDrawState(SDL_Texture* texture, SDL_Color mod, bool opaque) {
    // The mods and the blend mode stay on the SDL texture between draws, so each draw sets all
    // three; otherwise the previous tint would carry over.
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    SDL_SetTextureBlendMode(texture,
                            opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : SdlRenderDevice(renderer, nullptr, nullptr, 0) {}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface,
                                 void* ownedPixels, size_t ownedPixelsBytes)
    : renderer_(renderer),
      ownedSurface_(ownedSurface),
      ownedPixels_(ownedPixels),
      ownedPixelsBytes_(ownedPixelsBytes),
      alive_(std::make_shared<bool>(true)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshOutputSize();
    // Hardware renderers scale and tint for free; only the software one needs copies.
    // Off-screen, the target is our own surface: copies are blitted onto it directly, as
    // run-length encoded surfaces, which the renderer's texture copies cannot be.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        copies_ = std::make_shared<TextureCopyCache>(ownedSurface_ ? nullptr : renderer_);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Off-screen renderer needs a positive size, got " + std::to_string(width) +
                        "x" + std::to_string(height));
        return nullptr;
    }
    // SDL would zero a surface of its own, making every page resident at once; headless
    // runs that are never looked at draw nothing, so the kernel's zero pages are left
    // untouched until a frame is drawn.
    const size_t pitch = static_cast<size_t>(width) * 4;
    const size_t bytes = pitch * static_cast<size_t>(height);
    if (pitch > static_cast<size_t>(INT32_MAX)) {
        Debug::LogError("Off-screen renderer too wide: " + std::to_string(width));
        return nullptr;
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED) {
        Debug::LogError("Cannot allocate the off-screen surface (" + std::to_string(bytes) +
                        " bytes)");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, width, height, 32, static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::LogError(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
        munmap(pixels, bytes);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Debug::LogError(std::string("Cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        munmap(pixels, bytes);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, pixels, bytes));
}

SdlRenderDevice::~SdlRenderDevice() {
    copies_.reset();  // its textures go before the renderer
    *alive_ = false;
    if (ownedSurface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(ownedSurface_);
    }
    if (ownedPixels_)
        munmap(ownedPixels_, ownedPixelsBytes_);
}

void SdlRenderDevice::RefreshOutputSize() {
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
        Debug::LogError(std::string("Cannot read the renderer's output size: ") + SDL_GetError());
    }
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(const Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Debug::LogError("CreateTexture: empty or inconsistent image (" +
                        std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
        return nullptr;
    }
    const int pitch = image.width * 4;
    SDL_Surface* pixels = nullptr;
    if (copies_) {
        // Steady sizes are drawn from copies made from these pixels, and off-screen 1:1
        // draws blit them straight; the renderer's own texture (another full copy) is made
        // only for a sprite drawn directly, i.e. in motion.
        pixels = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        if (pixels) {
            SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                              pitch, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
            // Kept exact (never run-length encoded, which drops the colour of clear pixels
            // that bilinear copies still read at the edges).
            SDL_SetSurfaceBlendMode(pixels,
                                    IsOpaque(image) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            return std::make_shared<SdlTexture>(renderer_, nullptr, image.width, image.height,
                                                IsOpaque(image), alive_, pixels, copies_);
        }
    }
    // ARGB8888 is what both the software and the GL renderers use natively.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Debug::LogError("CreateTexture " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " failed: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> argb(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch);
    SDL_UpdateTexture(texture, nullptr, argb.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Steady sizes are drawn from bilinear copies, so direct scaling is only for sizes in
    // motion, where the cheaper nearest scaling does not show.
    SDL_SetTextureScaleMode(texture, copies_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(renderer_, texture, image.width, image.height,
                                        IsOpaque(image), alive_, nullptr, copies_);
}

SDL_Texture* SdlRenderDevice::NativeTexture(const Texture& texture) {
    auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    return sdl ? sdl->native() : nullptr;
}

void SdlRenderDevice::Clear(Color color) {
    // Held back: when the first thing drawn is an opaque picture over the whole target, the
    // clear would be painted over at once (a full-screen write saved per frame).
    pendingClear_ = color;
}

void SdlRenderDevice::ClearIfPending() {
    if (!pendingClear_)
        return;
    SDL_Color c = ToSdl(*pendingClear_);
    pendingClear_.reset();
    if (suppressed_)
        return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Both the rectangle and the clip have to reach all four edges, because a picture cut by the clip
// leaves old pixels showing. On an 800 x 600 target, a rectangle from (-5, 0) to (800, 600) covers
// it; one starting at x = 1 does not.
bool SdlRenderDevice::CoversTarget(const SDL_Rect& dst) const {
    if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < width_ || dst.y + dst.h < height_)
        return false;
    return !clip_ || (clip_->x <= 0 && clip_->y <= 0 && clip_->x + clip_->w >= width_ &&
                      clip_->y + clip_->h >= height_);
}

void SdlRenderDevice::FillRect(const RectF& dst, Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0)
        return;
    ClearIfPending();
    if (suppressed_)
        return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderDevice::DrawTexture(const Texture& texture, const RectF& src, const RectF& dst,
                                  Color tint) {
    auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    if (!sdl)
        return;
    SDL_Color mod = ToSdl(tint);
    if (mod.a == 0)
        return;
    SDL_Rect srcRect = ToPixelRect(src);
    if (pendingClear_) {
        if (sdl->opaque() && mod.a == 255 && CoversTarget(ToPixelRect(dst)))
            pendingClear_.reset();
        else
            ClearIfPending();
    }
    if (copies_) {
        SDL_Rect dstRect = ToPixelRect(dst);
        if (dstRect.w == 0 || dstRect.h == 0)
            return;
        const uint32_t tint =
            uint32_t{mod.r} << 24 | uint32_t{mod.g} << 16 | uint32_t{mod.b} << 8 | uint32_t{mod.a};
        const bool plain = dstRect.w == srcRect.w && dstRect.h == srcRect.h && tint == 0xFFFFFFFFu;
        // A texture's own look needs no copy on a renderer; off-screen even that gets one,
        // run-length encoded.
        if (!plain || ownedSurface_) {
            const TextureCopyCache::Key key{sdl->id(), srcRect.x, srcRect.y, srcRect.w,
                                            srcRect.h, dstRect.w, dstRect.h, tint};
            if (TextureCopyCache::Copy copy = copies_->Find(key, sdl->pixels(), settledLooks_)) {
                if (suppressed_)
                    return;
                if (copy.surface) {
                    BlitOntoTarget(copy.surface, nullptr, dstRect);
                } else {
                    SetDrawState(copy.texture, {255, 255, 255, 255}, sdl->opaque() && mod.a == 255);
                    SDL_RenderCopy(renderer_, copy.texture, nullptr, &dstRect);
                }
                return;
            }
        }
        if (plain && ownedSurface_ && sdl->pixels()) {
            if (!suppressed_)
                BlitOntoTarget(sdl->pixels(), &srcRect, dstRect);
            return;
        }
        SetDrawState(sdl->native(), mod, sdl->opaque());
        if (!suppressed_)
            SDL_RenderCopy(renderer_, sdl->native(), &srcRect, &dstRect);
        return;
    }
    if (suppressed_)
        return;
    SetDrawState(sdl->native(), mod, sdl->opaque());
    SDL_FRect dstRect{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, sdl->native(), &srcRect, &dstRect);
}

bool SdlRenderDevice::IsPreparedLook(const Texture& texture, const RectF& src, const RectF& dst,
                                     Color tint) const {
    auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    if (!sdl || !copies_ || !ownedSurface_)
        return false;
    const SDL_Color mod = ToSdl(tint);
    const SDL_Rect srcRect = ToPixelRect(src), dstRect = ToPixelRect(dst);
    if (mod.a == 0 || dstRect.w == 0 || dstRect.h == 0)
        return true;  // nothing is drawn
    const uint32_t rgba =
        uint32_t{mod.r} << 24 | uint32_t{mod.g} << 16 | uint32_t{mod.b} << 8 | uint32_t{mod.a};
    return copies_->Has(
        {sdl->id(), srcRect.x, srcRect.y, srcRect.w, srcRect.h, dstRect.w, dstRect.h, rgba});
}

bool SdlRenderDevice::SaveTarget() {
    if (!ownedSurface_ || suppressed_)
        return false;
    ClearIfPending();
    SDL_RenderFlush(renderer_);
    const size_t bytes = static_cast<size_t>(ownedSurface_->pitch) * ownedSurface_->h;
    savedTarget_.resize(bytes);
    if (SDL_LockSurface(ownedSurface_) != 0)
        return false;
    std::memcpy(savedTarget_.data(), ownedSurface_->pixels, bytes);
    SDL_UnlockSurface(ownedSurface_);
    return true;
}

bool SdlRenderDevice::RestoreTarget() {
    if (!ownedSurface_ || savedTarget_.empty() ||
        savedTarget_.size() != static_cast<size_t>(ownedSurface_->pitch) * ownedSurface_->h) {
        return false;
    }
    pendingClear_.reset();  // the saved picture holds the clear
    SDL_RenderFlush(renderer_);
    if (SDL_LockSurface(ownedSurface_) != 0)
        return false;
    std::memcpy(ownedSurface_->pixels, savedTarget_.data(), savedTarget_.size());
    SDL_UnlockSurface(ownedSurface_);
    return true;
}

void SdlRenderDevice::BlitOntoTarget(SDL_Surface* source, const SDL_Rect* srcRect,
                                     SDL_Rect dstRect) {
    // What the renderer has queued lands first; the target clips as the renderer does.
    SDL_RenderFlush(renderer_);
    // The surface's clip is set anew on each blit, because clip_ may have changed since the last
    // one and a direct blit does not consult the renderer's own clip.
    if (clip_) {
        const SDL_Rect clip{clip_->x, clip_->y, clip_->w, clip_->h};
        SDL_SetClipRect(ownedSurface_, &clip);
    } else {
        SDL_SetClipRect(ownedSurface_, nullptr);
    }
    // SDL writes the clipped rectangle back into dstRect; it is passed by value, so the caller's
    // rectangle stays as it was.
    SDL_BlitSurface(source, srcRect, ownedSurface_, &dstRect);
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty())
        return;
    ClearIfPending();
    SDL_Texture* native = nullptr;
    if (texture) {
        auto* sdl = dynamic_cast<const SdlTexture*>(texture);
        if (!sdl)
            return;
        // Vertex colours do the tinting here.
        SetDrawState(sdl->native(), {255, 255, 255, 255}, false);
        native = sdl->native();
    }
    if (suppressed_)
        return;
    vertexScratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        vertexScratch_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    int result = SDL_RenderGeometry(
        renderer_, native, vertexScratch_.data(), static_cast<int>(vertexScratch_.size()),
        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    if (result != 0)
        Debug::LogError(std::string("DrawGeometry: ") + SDL_GetError());
}

// clip_ must match what the renderer was given, because CoversTarget and BlitOntoTarget read it.
// The replacement for an empty clip is stored too, so blits are dropped along with the renderer's
// drawing and no picture counts as covering the target.
void SdlRenderDevice::SetClip(std::optional<RectF> clip) {
    clip_.reset();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect = ToPixelRect(*clip);
    if (rect.w == 0 || rect.h == 0) {
        // SDL treats an empty rectangle as "no clipping"; a 1-pixel clip far outside the
        // screen drops everything as asked.
        rect = {-10, -10, 1, 1};
    }
    clip_ = PixelRect{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Painting the held clear first lets a frame in which nothing was drawn still show its clear
// colour.
void SdlRenderDevice::Present() {
    ClearIfPending();
    SDL_RenderPresent(renderer_);
    if (copies_)
        copies_->EndFrame();
}

Image SdlRenderDevice::ReadPixels() {
    // The frame so far includes a clear that is still held, so it has to be painted before
    // reading.
    ClearIfPending();
    Image image;
    int w = 0, h = 0;
    // Asks the renderer again rather than using width_ and height_, which are updated only by
    // RefreshOutputSize. A failure here or in the read below gives an empty image.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             w * 4) != 0) {
        Debug::LogError(std::string("ReadPixels failed: ") + SDL_GetError());
        return Image();
    }
    return image;
}

}  // namespace engine
