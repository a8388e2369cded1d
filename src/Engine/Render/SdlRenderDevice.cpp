#include "Engine/Render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/Debug.h"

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

class SdlTexture : public Texture {
  public:
    SdlTexture(SDL_Texture* texture, int w, int h, std::weak_ptr<bool> deviceAlive)
        : texture_(texture), width_(w), height_(h), deviceAlive_(std::move(deviceAlive)) {}
    ~SdlTexture() override {
        // After the renderer is gone SDL has already freed the texture.
        if (auto alive = deviceAlive_.lock(); alive && *alive)
            SDL_DestroyTexture(texture_);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }

    SDL_Texture* native() const { return texture_; }
    // Sets colour and alpha modulation, skipping the SDL calls when they would not change it.
    void SetModulation(SDL_Color mod) {
        if (mod.r != mod_.r || mod.g != mod_.g || mod.b != mod_.b) {
            SDL_SetTextureColorMod(texture_, mod.r, mod.g, mod.b);
        }
        if (mod.a != mod_.a)
            SDL_SetTextureAlphaMod(texture_, mod.a);
        mod_ = mod;
    }

  private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::weak_ptr<bool> deviceAlive_;
    SDL_Color mod_{255, 255, 255, 255};
};

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : SdlRenderDevice(renderer, nullptr) {}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : renderer_(renderer), ownedSurface_(ownedSurface), alive_(std::make_shared<bool>(true)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshOutputSize();
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Off-screen renderer needs a positive size, got " + std::to_string(width) +
                        "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::LogError(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Debug::LogError(std::string("Cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

SdlRenderDevice::~SdlRenderDevice() {
    *alive_ = false;
    if (ownedSurface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(ownedSurface_);
    }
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
    // ARGB8888 is what both the software and the GL renderers use natively.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Debug::LogError("CreateTexture " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " failed: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> argb(image.rgba.size());
    const int pitch = image.width * 4;
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch);
    SDL_UpdateTexture(texture, nullptr, argb.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, image.width, image.height, alive_);
}

SDL_Texture* SdlRenderDevice::NativeTexture(const Texture& texture) {
    auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    return sdl ? sdl->native() : nullptr;
}

void SdlRenderDevice::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::FillRect(const RectF& dst, Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0)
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
    const_cast<SdlTexture*>(sdl)->SetModulation(mod);
    SDL_Rect srcRect = ToPixelRect(src);
    SDL_FRect dstRect{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, sdl->native(), &srcRect, &dstRect);
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty())
        return;
    SDL_Texture* native = nullptr;
    if (texture) {
        auto* sdl = dynamic_cast<const SdlTexture*>(texture);
        if (!sdl)
            return;
        // Vertex colours do the tinting here.
        const_cast<SdlTexture*>(sdl)->SetModulation({255, 255, 255, 255});
        native = sdl->native();
    }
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

void SdlRenderDevice::SetClip(std::optional<RectF> clip) {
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
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

Image SdlRenderDevice::ReadPixels() {
    Image image;
    int w = 0, h = 0;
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
