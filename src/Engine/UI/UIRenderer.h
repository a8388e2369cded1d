// UIRenderer: draws every enabled canvas. Register it with GameLoop::AddSystem. Each frame
// it writes down what the canvases would draw (sorting layer, sortingOrder, hierarchy; each
// canvas's graphics parent first and siblings by index) and hands that to the device only
// when it differs from what the screen shows: a screen standing still costs a walk over the
// canvases and no drawing. World space (y up, Screen's pixels) is mapped onto the device's
// pixels (y down), stretched if the device's size differs from Screen's.
#pragma once

#include <optional>

#include "Engine/Core/Color.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/SlicedSpriteCache.h"
#include "Engine/UI/UIDrawContext.h"

namespace engine {

class UIRenderer : public FrameSystem, private CanvasWalk::Visitor {
  public:
    enum class Mode {
        // Draw and present a frame when its picture differs from the one on screen (and
        // once more after, when the software renderer's prepared copies settle).
        ChangedFrames,
        // Draw and present every frame.
        EveryFrame,
        // Draw nothing in the frame loop; only DrawSettled draws (headless: screenshots).
        OnRequest,
    };

    UIRenderer(RenderDevice& device, TextRenderer& textRenderer);

    Color clearColor = Color::black();
    Mode mode = Mode::ChangedFrames;

    // An Expose event (the window lost its picture) has the next frame drawn.
    void OnInput(const InputEvent& event) override;
    void OnRender() override;
    // Draws the canvases onto the device without clearing or presenting (for a caller
    // composing a frame).
    void DrawCanvases();
    // Clears and draws the canvases as a screen standing still shows them, without
    // presenting: a screenshot's pixels then do not depend on the frames drawn before.
    void DrawSettled();
    // The next frame is drawn whatever it shows.
    void Invalidate() {
        invalid_ = true;
        savedPrefix_ = 0;
    }

    // Graphics handed to the device in the last frame written down (culled ones included).
    int graphicsDrawnLastFrame() const { return graphicsDrawn_; }
    // Frames drawn and presented, and frames the loop ran without drawing.
    int framesDrawn() const { return framesDrawn_; }
    int framesSkipped() const { return framesSkipped_; }
    const SlicedSpriteCache& slicedSprites() const { return slicedSprites_; }

  private:
    // Writes the frame (clear and canvases) into frame_.
    void Record(bool clear);
    // Draws frame_; the part it shares with the frame on screen comes from the device's
    // saved picture when there is one.
    void ReplayFrame();
    void Visit(Graphic& graphic, const GraphicState& state, bool visible) override;
    void ApplyClip(const GraphicState& state);

    RenderDevice& device_;
    DrawList frame_;  // the frame being made
    DrawList shown_;  // what the screen shows
    SlicedSpriteCache slicedSprites_;
    UIDrawContext context_;
    CanvasWalk walk_;
    Matrix2D worldToDevice_;
    float deviceScaleY_ = 1;
    float batchTextScale_ = 1;
    std::optional<RectF> clip_;
    int graphicsDrawn_ = 0;
    bool invalid_ = true;
    bool settled_ = false;  // the frame on screen was drawn twice in a row
    int framesDrawn_ = 0;
    int framesSkipped_ = 0;
    // Leading commands of shown_ whose picture the device has saved (0: none), and the
    // commands the last drawn frame shared with the one before it.
    size_t savedPrefix_ = 0;
    size_t lastCommonPrefix_ = 0;
};

}  // namespace engine
