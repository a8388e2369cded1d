// UIRenderer: draws every enabled canvas once a frame. Register it with
// GameLoop::AddSystem; in OnRender it clears the device, draws the canvases in order
// (sorting layer, sortingOrder, hierarchy) and each canvas's graphics parent first and
// siblings by index, then presents. World space (y up, Screen's pixels) is mapped onto
// the device's pixels (y down), stretched if the device's size differs from Screen's.
#pragma once

#include <optional>

#include "Engine/Core/Color.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/UIDrawContext.h"

namespace engine {

class UIRenderer : public FrameSystem, private CanvasWalk::Visitor {
  public:
    UIRenderer(RenderDevice& device, TextRenderer& textRenderer);

    Color clearColor = Color::black();

    void OnRender() override;
    // Draws the canvases without clearing or presenting (for a caller composing a frame).
    void DrawCanvases();

    // Graphics handed to the device in the last frame (culled ones included).
    int graphicsDrawnLastFrame() const { return graphicsDrawn_; }

  private:
    void Visit(Graphic& graphic, const GraphicState& state, bool visible) override;
    void ApplyClip(const GraphicState& state);

    RenderDevice& device_;
    UIDrawContext context_;
    CanvasWalk walk_;
    Matrix2D worldToDevice_;
    float deviceScaleY_ = 1;
    float batchTextScale_ = 1;
    std::optional<RectF> clip_;
    int graphicsDrawn_ = 0;
};

}  // namespace engine
