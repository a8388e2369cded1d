// TextRenderer on SDL_ttf. Each character takes the first font of its family's fallback
// chain (assets/Fonts/fonts.json) that has a glyph for it; text is split into runs by font
// and colour, each run drawn with TTF_RenderUTF8_Blended, and the runs composed into lines
// on a shared baseline. Arabic arrives already shaped (presentation forms) in visual order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Render/FontCatalog.h"
#include "Engine/Render/FontFallback.h"
#include "Engine/Render/TextRenderer.h"

namespace engine {

struct TextCacheLimits {
    size_t maxBlocks = 512;
    // RGBA bytes of the cached textures. A screen shows a few MiB of text at most; a rolling
    // counter makes a new block every frame, and those should not pile up.
    size_t maxBytes = 8u << 20;
};

class SdlTextRenderer : public TextRenderer {
  public:
    SdlTextRenderer(RenderDevice& device, FontCatalog catalog, TextCacheLimits limits = {});
    ~SdlTextRenderer() override;

    // Cached: the same block returns the same texture until it is evicted.
    std::shared_ptr<Texture> Render(const TextBlock& block) override;
    Vector2 Measure(const TextBlock& block) override;

    // The block's picture (what Render uploads), uncached; empty for an empty block.
    Image RenderImage(const TextBlock& block);
    // How many lines the block lays out into.
    int LineCount(const TextBlock& block);
    // The fallback chain text in `family` uses (unknown names get the default family).
    FontFallback& FallbackFor(const std::string& family);
    const FontCatalog& catalog() const;
    size_t cachedBlocks() const;
    size_t cachedBytes() const;
    // Fonts opened so far (they open lazily, on the first character that needs them).
    size_t openFontCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
