// What a graphic draws through: the device, the text renderer, and the placement the
// canvas walk worked out for it (local space to device pixels, tint, clip). Quads that
// stay axis-aligned on the device take the fast DrawTexture/FillRect path; rotated or
// mirrored ones become triangles. Anything wholly outside the clip is skipped.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Matrix2D.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/TextRenderer.h"

namespace engine {

class SlicedSpriteCache;

class UIDrawContext {
  public:
    UIDrawContext(RenderDevice& device, TextRenderer& textRenderer)
        : device_(device), textRenderer_(textRenderer) {}

    RenderDevice& device() { return device_; }
    TextRenderer& textRenderer() { return textRenderer_; }
    // Local space of the graphic to device pixels (y down).
    const Matrix2D& matrix() const { return matrix_; }
    // The canvas-renderer colour with the alpha of the groups above multiplied in.
    Color tint() const { return tint_; }
    // Device pixels per unit of the root canvas: the size text is rasterised at.
    float textScale() const { return textScale_; }

    // The local rectangle showing the texture's `src` pixels; a flat colour when the
    // texture is null. `snap` rounds the fast path to whole pixels (crisp text).
    void DrawQuad(const Texture* texture, const Rect& local, const RectF& src, Color color,
                  bool snap = false);
    // Triangles with positions in local space and uv over the texture (top-left 0,0).
    void DrawTriangles(const Texture* texture, std::span<const Vertex> localVertices,
                       std::span<const int> indices);
    // Where the local x (or y) lands in whole device pixels, for a placement that stays
    // axis-aligned (the edges DrawQuad's fast path uses); false when it would not.
    bool AxisAligned() const;
    float DeviceX(float localX) const;
    float DeviceY(float localY) const;
    // A quad already placed in device pixels (skipped when outside the visible area).
    void DrawDeviceQuad(const Texture& texture, const RectF& dst, const RectF& src, Color color);

    // Composed sliced images, when the renderer keeps them (null: draw the nine cells).
    SlicedSpriteCache* slicedSprites() const { return slicedSprites_; }
    void set_slicedSprites(SlicedSpriteCache* cache) { slicedSprites_ = cache; }
    // Set while drawing a screenshot: looks are made as a still screen shows them at once.
    bool settledLooks() const { return settledLooks_; }
    void set_settledLooks(bool settled) { settledLooks_ = settled; }

    // Reusable buffers for a graphic's triangles (no allocation once warm).
    std::vector<Vertex>& scratchVertices() { return scratchVertices_; }
    std::vector<int>& scratchIndices() { return scratchIndices_; }

    // Set by the renderer before each graphic.
    void Begin(const Matrix2D& matrix, Color tint, float textScale, const RectF& visibleArea);

  private:
    bool OutsideVisibleArea(float minX, float minY, float maxX, float maxY) const;

    RenderDevice& device_;
    TextRenderer& textRenderer_;
    Matrix2D matrix_;
    Color tint_;
    float textScale_ = 1;
    RectF visible_;
    SlicedSpriteCache* slicedSprites_ = nullptr;
    bool settledLooks_ = false;
    std::vector<Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
    std::vector<Vertex> deviceVertices_;
};

}  // namespace engine
