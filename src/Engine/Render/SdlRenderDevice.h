// RenderDevice on an SDL_Renderer: a window's renderer (accelerated or software) or an
// off-screen software renderer drawing into a surface (headless runs, tests, benchmarks).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Render/RenderDevice.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class TextureCopyCache;

class SdlRenderDevice : public RenderDevice {
  public:
    // Draws through `renderer`, which the caller keeps alive and destroys after this device.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    // A software renderer on a `width` x `height` surface that this device owns; null (and an
    // error logged) when SDL cannot make one.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    std::shared_ptr<Texture> CreateTexture(const Image& image) override;

    void Clear(Color color) override;
    void FillRect(const RectF& dst, Color color) override;
    void DrawTexture(const Texture& texture, const RectF& src, const RectF& dst,
                     Color tint) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<RectF> clip) override;
    void SetSettledLooks(bool settled) override { settledLooks_ = settled; }
    // Off-screen only: the target surface's pixels are kept and put back.
    bool SaveTarget() override;
    bool RestoreTarget() override;
    void SetPixelsSuppressed(bool suppressed) override { suppressed_ = suppressed; }
    bool IsPreparedLook(const Texture& texture, const RectF& src, const RectF& dst,
                        Color tint) const override;

    void Present() override;
    Image ReadPixels() override;

    // Re-reads the output size after the window changed size.
    void RefreshOutputSize();
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Scaled and tinted copies made so far; null on hardware renderers, which need none.
    const TextureCopyCache* textureCopies() const { return copies_.get(); }
    // The SDL texture behind one of this device's textures (null for a foreign texture).
    static SDL_Texture* NativeTexture(const Texture& texture);

  private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface, void* ownedPixels,
                    size_t ownedPixelsBytes);
    void ClearIfPending();
    bool CoversTarget(const SDL_Rect& dst) const;
    // Off-screen only: a plain blit of `source` onto the target surface.
    void BlitOntoTarget(SDL_Surface* source, const SDL_Rect* srcRect, SDL_Rect dstRect);

    SDL_Renderer* renderer_;
    SDL_Surface* ownedSurface_ = nullptr;  // set for off-screen devices, which own the renderer
    // The off-screen surface's pixels: zero pages from the kernel, resident only once drawn.
    void* ownedPixels_ = nullptr;
    size_t ownedPixelsBytes_ = 0;
    int width_ = 0;
    int height_ = 0;
    // Textures check this before destroying themselves: SDL frees them with the renderer.
    std::shared_ptr<bool> alive_;
    std::vector<SDL_Vertex> vertexScratch_;
    struct PixelRect {
        int x, y, w, h;
    };
    std::optional<PixelRect> clip_;  // as last given to the renderer
    std::optional<Color> pendingClear_;
    bool settledLooks_ = false;
    bool suppressed_ = false;
    std::vector<uint8_t> savedTarget_;  // the target surface's rows, pitch included
    // Scaled and tinted copies, for software renderers only.
    std::shared_ptr<TextureCopyCache> copies_;
};

}  // namespace engine
